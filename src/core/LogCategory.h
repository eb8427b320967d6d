/*
 * Sorts log messages into four categories with fixed integer values.
 */
#pragma once

namespace Quarn {

enum class LogCategory { Normal = 0, Procedure = 1, Proto = 2, Resource = 3 };

}  // namespace Quarn
