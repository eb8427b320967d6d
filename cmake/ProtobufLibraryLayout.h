#pragma once
// Read first by every file of a ThreadSanitizer build (QUARN_TSAN): GCC's -fsanitize=thread
// defines __SANITIZE_THREAD__, and protobuf's headers then give MapFieldBase two extra counters
// ahead of its other members. The installed libprotobuf is not built that way, so its out-of-line
// MapFieldBase code (the repeated view of a map field, dirty flags, swaps, destruction) would work
// on other offsets than our generated code: the library would take a map field's pointer for its
// mutex. Its headers are read here once without the macro, so both sides agree on the layout.
#include <cstddef>  // libstdc++ records ThreadSanitizer (_GLIBCXX_TSAN) before the macro goes

#pragma push_macro("__SANITIZE_THREAD__")
#undef __SANITIZE_THREAD__
#include <google/protobuf/map_field.h>
#pragma pop_macro("__SANITIZE_THREAD__")
