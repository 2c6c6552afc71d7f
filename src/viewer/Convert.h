#pragma once

#include <cstdio>
#include <string>

#include "viewer/Content.h"

namespace nqview {

// Reads a file for the viewer by its extension (or, for a name without a known one, as the
// native data file when it is one), with progress on `progressOut`. False with the message
// ("nqview: cannot read IN: why") printed on `errorOut`.
bool loadFile(const std::string& path, bool forceProgress, Content& content,
              std::FILE* progressOut = stderr, std::FILE* errorOut = stderr);

// nqview --convert IN OUT: 0 when OUT was written, 1 otherwise (with the message printed).
int convertFile(const std::string& input, const std::string& output, bool forceProgress,
                std::FILE* progressOut = stderr, std::FILE* errorOut = stderr);

}  // namespace nqview
