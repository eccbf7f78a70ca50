#include "questionnaire/ui/topics/uZeznawikTopics.h"

#include "questionnaire/ui/topics/uZeznawikDaneIdentyfikacyjneFrame.h"
#include "questionnaire/ui/topics/uZeznawikPodatekZaplaconyZaGranicaFrame.h"
#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"

void RegisterZeznawikTopics() {
  RegisterZeznawikDaneIdentyfikacyjne();
  RegisterZeznawikPodatekZaplaconyZaGranica();
  RegisterZeznawikSkladkiZUS();
}
