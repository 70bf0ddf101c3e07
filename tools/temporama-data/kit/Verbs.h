#pragma once
#include <string>
#include <vector>

namespace temporama::kit {

// A verb of the command line: its name, a one-line summary for the list of
// verbs, and the function that runs it with the arguments after the verb.
// A verb prints its own usage for --help, writes errors to stderr and
// returns the exit code.
using VerbArgs = std::vector<std::string>;
struct Verb {
  const char* name;
  const char* summary;
  int (*run)(const VerbArgs& args);
};

// Every verb, in the order `--help` lists them. A new verb is a Run
// function in a file of its own and one line in Verbs.cpp.
const std::vector<Verb>& Verbs();

int RunBuild(const VerbArgs& args);   // BuildVerb.cpp
int RunDump(const VerbArgs& args);    // DumpVerb.cpp
int RunCheck(const VerbArgs& args);   // CheckVerb.cpp
int RunReview(const VerbArgs& args);  // ReviewVerb.cpp
int RunWhere(const VerbArgs& args);   // WhereVerb.cpp
int RunSearch(const VerbArgs& args);  // SearchVerb.cpp

// Shared by the verbs: true when the arguments ask for help.
bool WantsHelp(const VerbArgs& args);
// Prints "temporama-data VERB: message" to stderr and returns `code`.
int VerbError(const char* verb, const std::string& message, int code = 1);

}  // namespace temporama::kit
