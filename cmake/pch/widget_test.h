// Headers that most test files with windows include.
#include "widgets.h"
#include <QTest>
#include <gtest/gtest.h>
