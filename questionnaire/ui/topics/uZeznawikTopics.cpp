/*
 * Runs the registration function of one topic unit after another, so that a single call hands over
 * all the units listed here. The includes bring in the units' headers, and the function keeps no
 * state and returns no result of its own.
 */
#include "questionnaire/ui/topics/uZeznawikTopics.h"

#include "questionnaire/ui/topics/uZeznawikDGZasadyOgolneFrame.h"
#include "questionnaire/ui/topics/uZeznawikDGRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikDaneIdentyfikacyjneFrame.h"
#include "questionnaire/ui/topics/uZeznawikDarowiznaFrame.h"
#include "questionnaire/ui/topics/uZeznawikNajemRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikOdliczeniaJednejKwotyFrame.h"
#include "questionnaire/ui/topics/uZeznawikPodatekZaplaconyZaGranicaFrame.h"
#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"
#include "questionnaire/ui/topics/uZeznawikStosunekPracyFrame.h"
#include "questionnaire/ui/topics/uZeznawikDzialalnoscOsobistaFrame.h"
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT36LFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/topics/uZeznawikZrodloFrame.h"

void RegisterZeznawikTopics() {
  // A new topic unit needs its call in this list; without one its topic stays on the controller's
  // placeholder unless another unit's function registers it.
  RegisterZeznawikDaneIdentyfikacyjne();
  RegisterZeznawikDGZasadyOgolne();
  RegisterZeznawikPodatekZaplaconyZaGranica();
  RegisterZeznawikSkladkiZUS();
  RegisterZeznawikZaliczkiSkala();
  RegisterZeznawikStosunekPracy();
  RegisterZeznawikDzialalnoscOsobista();
  RegisterZeznawikDGRyczalt();
  RegisterZeznawikZaliczkiPIT36L();
  RegisterZeznawikNajemIKapitaly();
  RegisterZeznawikZrodla();
  RegisterZeznawikUlgaNaDzieci();
  RegisterZeznawikDarowizny();
  RegisterZeznawikOdliczenia();
}
