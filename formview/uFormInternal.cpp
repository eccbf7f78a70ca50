/*
 * Keeps the process's one window list and deletes its windows.
 */
#include "formview/uFormInternal.h"

TFormList& ProgramFormList() {
  static TFormList list;
  return list;
}

void TFormList::FreeAll() {
  while (!forms_.isEmpty()) {
    QWidget* last = forms_.last();
    delete last;  // removes itself from the list
    // Drops a window that did not remove itself, which would otherwise be deleted twice.
    if (!forms_.isEmpty() && forms_.last() == last) forms_.removeLast();
  }
}
