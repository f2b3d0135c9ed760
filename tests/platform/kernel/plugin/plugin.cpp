// A code library that leaves a trace as soon as it is loaded.

#include <cstdlib>

[[maybe_unused]] static const int kLoaded = setenv("TEST_PLUGIN_RAN", "1", 1);

extern "C" int Answer() {
    return 42;
}
