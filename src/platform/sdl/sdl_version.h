#pragma once
#include <string>
namespace cs {
// The SDL library version the game runs on, for the start-up line.
std::string sdlVersion();
}  // namespace cs
