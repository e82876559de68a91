// Included by every test helper header: program code that includes a test helper
// does not compile, so a helper that makes own texts of any string cannot leak.
#pragma once
#ifndef MOLK_TEST_BUILD
#error "a test helper is included by program code: only tests may include it"
#endif
