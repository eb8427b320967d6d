// Writes the script API reference of the host's registry (docs/script-reference.md).
//   scriptreference --exclusions tools/scriptreference/exclusions.txt --out docs/script-reference.md

#include "src/script/ScriptBindings.h"
#include "tools/cli/CommandLine.h"
#include "tools/scriptreference/ScriptReference.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

// Builds the whole script reference in memory, then writes it to the --out path. The exclusion
// table is read and parsed first and goes with the host's registry into Write; an exception on the
// way is printed and ends the run with 1.
int main(int argc, char** argv) {
    CLI::App app("Writes the script API reference of the host's script registry.", "scriptreference");
    std::string exclusions, out;
    app.add_option("--exclusions", exclusions, "The table of what is not bound and why")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--out", out, "The Markdown file to write")->required();
    if (int rc = Cli::Parse(app, argc, argv)) return rc < 0 ? 0 : rc;
    try {
        std::ifstream in(exclusions, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The text is complete before the target is opened and truncated, so a bad exclusion line
        // leaves the old file as it was.
        std::string reference =
            ScriptReference::Write(Quarn::HostScriptRegistry(), ScriptReference::ParseExclusions(text.str()));
        std::filesystem::path target(out);
        if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
        std::ofstream file(target, std::ios::binary | std::ios::trunc);
        file << reference;
        // Closing flushes the buffer, so the test below also catches a write that fails late.
        file.close();
        if (!file) throw std::runtime_error("cannot write " + out);
    } catch (const std::exception& e) {
        std::cerr << "scriptreference: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
