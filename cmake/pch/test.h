// Headers that most test files without windows include.
#include "library.h"
#include <gtest/gtest.h>
