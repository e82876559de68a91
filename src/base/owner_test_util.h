// A file's owner, group and rights as the tests compare them.
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <string>

// Owner, group and rights of a file: "uid:gid mode" ("none" for no file).
inline std::string owner_of(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "none";
  char text[64];
  std::snprintf(text, sizeof text, "%u:%u %o", st.st_uid, st.st_gid, st.st_mode & 07777);
  return text;
}
