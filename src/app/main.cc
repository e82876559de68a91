// Entry point of molk and molk-plain.
#include "app/startup.h"

int main(int argc, char** argv) { return molk_main(argc, argv); }
