#include "questionnaire/ui/topics/uZeznawikTopics.h"

#include "questionnaire/ui/topics/uZeznawikDaneIdentyfikacyjneFrame.h"

void RegisterZeznawikTopics() { RegisterZeznawikDaneIdentyfikacyjne(); }
