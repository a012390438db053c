/*
 * Parses the command line, answers --help and --version on stdout before any engine exists, and
 * otherwise lets RunGame play and supply the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "Game.h"
#include "Options.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "fortress: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::puts(app::VersionText().c_str());
    return 0;
  }
  return app::RunGame(parsed.options);
}
