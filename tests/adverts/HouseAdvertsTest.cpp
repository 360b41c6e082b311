// House adverts through the real scenes.
#include <gtest/gtest.h>
