#pragma once

namespace kickvale {

// This build's version: the project's version and the git commit it was built from. Only a
// build of the same version replays a recording.
const char* BuildVersion();

}  // namespace kickvale
