// Ashvale - command line
#pragma once

#include <CLI/CLI.hpp>

namespace ashvale::app {

/// Shared state of one command-line invocation: the exit status the chosen sub-command sets.
struct CommandContext {
    int exitCode = 0;
};

/// Each sub-command registers itself on the root parser with a function of this form; its
/// callback runs the command and stores its exit status in the context.
using AddCommandFn = void (*)(CLI::App& root, CommandContext& context);

}  // namespace ashvale::app
