// temporama-data: makes, checks and shows the atlas's data files.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  (void)argv;
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    std::puts("usage: temporama-data VERB ...");
    return argc < 2 ? 2 : 0;
  }
  std::fprintf(stderr, "temporama-data: unknown verb '%s'\n", argv[1]);
  return 2;
}
