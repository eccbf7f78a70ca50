// Registers every form and annex class of the program with one calculation set.
// Kept apart from the data-transfer units: the forms' own namespaces would
// clash with names of the transfer interfaces in one translation unit.
#include "transfer/RejestracjaFormularzy.h"

#include "forms/ordzu/uORDZU.h"
#include "forms/pit11/RejestracjaPIT11.h"
#include "forms/pit16a/uPIT16A.h"
#include "forms/pit19a/uPIT19A.h"
#include "forms/pit28/RejestracjaPIT28.h"
#include "forms/pit2k/RejestracjaPIT2K.h"
#include "forms/pit36/RejestracjaPITSkala.h"
#include "forms/pit36l/uPIT36L.h"
#include "forms/pit38/RejestracjaPIT38.h"
#include "forms/pit39/RejestracjaPIT39.h"
#include "forms/pit40a11a/RejestracjaPIT40A11A.h"
#include "forms/pit8c/RejestracjaPIT8C.h"
#include "forms/pitcfc/uPITCFC.h"
#include "forms/pitd/RejestracjaPITD.h"
#include "forms/pitm/uPITM.h"
#include "forms/pito/RejestracjaPITO.h"
#include "forms/pitr/RejestracjaPITR.h"
#include "forms/pittp/uPITTP.h"
#include "forms/pitzg/RejestracjaPITZG.h"
#include "forms/sprmt/uSPRMT.h"
#include "forms/sser/uSSER.h"
#include "forms/uspw/uUSPW.h"
#include "forms/zap3/uZAP3.h"
#include "taxyear/Tq2017_PITOP.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void RejestrujFormularzePIT(TZestawFormularzy* z) {
  RejestrujPITSkala(z);
  RejestrujPIT11(z);
  RejestrujPITR(z);
  RejestrujPIT40A11A(z);
  RejestrujPIT8C(z);
  RejestrujPITO(z);
  RejestrujPITD(z);
  RejestrujPIT2K(z);
  RejestrujORDZU(z);
  RejestrujUSPW(z);
  RejestrujSPRMT(z);
  RejestrujPITTP(z);
  RejestrujPITM(z);
  RejestrujPITZG(z);
  RejestrujSSER(z);
  RejestrujPIT28(z);
  RejestrujPIT36L(z);
  RejestrujPIT38(z);
  RejestrujPIT39(z);
  RejestrujPITCFC(z);
  RejestrujPIT16A(z);
  RejestrujPIT19A(z);
  RejestrujZAP3(z);
  z->RegisterFormularzClass(FormularzClass<TPITOP>());
}
