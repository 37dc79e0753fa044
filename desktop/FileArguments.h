#pragma once

#include <string>

struct DesktopOptions;

/// Checks the files the command line names before the run touches any: every file read (--input,
/// --replay) and every file written (--record, --dump-tree, --screenshot, --callouts) must be a
/// regular file (a file written may not exist yet; "-" for standard output is allowed where the
/// flag takes it), and no two flags may name one file, the settings file and its backup included
/// (a recording replayed over the settings would be kept aside as a corrupt settings file). A FIFO
/// or a device is told apart without waiting on it. False with one line naming the flag.
[[nodiscard]] bool checkFileArguments(const DesktopOptions& options, std::string& error);
