/*
 * Builds the buttons from two parallel lists, takes the picture from the core's icons and returns
 * the form's answer unchanged.
 */
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uCore.h"
#include "shell/uIconsModule.h"

#include <QList>
#include <QStringList>

// flags: bit 0 bold, bit 1 focused, bit 2 enabled; picture: information,
// warning, question, error.
QString ShowOPWZMessageBox(const QString& title, const QString& text, int picture, const QStringList& captions,
                           const QList<int>& flags) {
  TMessageBoxButtons b;
  for (qsizetype i = 0; i < captions.size(); ++i) {
    // A caption past the end of flags gets 4: enabled, but neither bold nor focused.
    const int f = i < flags.size() ? flags[i] : 4;
    b.push_back({captions[i], (f & 1) != 0, (f & 2) != 0, (f & 4) != 0});
  }
  QImage image;
  // Without a core or its icons the box still opens, with a null image.
  if (Core && Core->IconsModule()) {
    const TIconsModule& icons = *Core->IconsModule();
    switch (picture) {
      case 0: image = icons.Info(); break;
      case 1: image = icons.Warning(); break;
      case 2: image = icons.Question(); break;
      default: image = icons.Error(); break;
    }
  }
  return TMessageBoxForm::Show(nullptr, title, text, image, b);
}
