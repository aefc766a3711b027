#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Jovanta::Fuzz {

/// Loads `data` as a stand-in server fixture. Any bytes give either a refusal that says what is
/// wrong, or a fixture that holds what the loader promises: a store that can be logged in to,
/// parties listed once with their records tied to them, a picture for every picture path and a
/// controller for every guest that has one. The first broken promise, or nothing.
/// A QGuiApplication must exist (pictures are painted).
std::optional<std::string> FixtureLoadProblem(const std::uint8_t* data, std::size_t size);

} // namespace Jovanta::Fuzz
