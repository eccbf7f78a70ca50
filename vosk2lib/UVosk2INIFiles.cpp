#include "vosk2lib/UVosk2INIFiles.h"
