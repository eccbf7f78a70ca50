#include "vosk2lib/UVosk2INIFiles.h"

#include <gtest/gtest.h>
