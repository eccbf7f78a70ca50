/*
 * Shows two modal windows: an editor for the note of a box and a viewer for its help pictures. The
 * note travels by reference through ShowNoteTooltip, which writes it back only after acceptance.
 * The viewer gets its images already loaded and stacks them as labels, and FitPages sizes these
 * again whenever the window or the scroll viewport changes. Both entry points first look for an
 * active script and, if there is one, send it a request instead of opening a window.
 */
#include "formview/tooltip/uFormulTooltipNote.h"

#include "platform/ui/ProgramResourceImages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Held by the guard in ShowNoteTooltip, so a second call while a note is open returns false.
bool gNoteOpen = false;

}  // namespace

TFormulTooltipNoteForm::TFormulTooltipNoteForm(const QString& userSymbol, const QString& note)
    : TFormulTooltipForm(nullptr) {
  AcceptOnEnter = true;
  setWindowFlag(Qt::Tool);
  setWindowTitle(QStringLiteral("Notatka do pola ") + userSymbol);
  setMinimumSize(300, 100);
  resize(361, 313);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FMemo = new QPlainTextEdit(this);
  FMemo->setObjectName(QStringLiteral("Memo"));
  FMemo->setPlainText(note);
  layout->addWidget(FMemo, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  layout->addWidget(line);
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(4, 3, 4, 3);
  FDeleteButton = new TTooltipButton(QStringLiteral("Usuń notatkę"), QStringLiteral("Delete"), this);
  FSaveButton = new TTooltipButton(QStringLiteral("Zapisz"), QStringLiteral("Checked"), this);
  FCancelButton = new TTooltipButton(QStringLiteral("Anuluj"), QString(), this);
  FDeleteButton->setFixedSize(110, 24);
  FSaveButton->setFixedSize(80, 24);
  FCancelButton->setFixedSize(80, 24);
  strip->addWidget(FDeleteButton);
  strip->addStretch(1);
  strip->addWidget(FSaveButton);
  strip->addWidget(FCancelButton);
  layout->addLayout(strip);
  connect(FSaveButton, &QPushButton::clicked, this, [this] { AcceptClose(); });
  connect(FCancelButton, &QPushButton::clicked, this, [this] { close(); });
  // Deleting is an accepted edit with an empty text: the caller gets true and an empty note, the
  // same as after clearing the text by hand and saving.
  connect(FDeleteButton, &QPushButton::clicked, this, [this] {
    FMemo->clear();
    AcceptClose();
  });
  FMemo->setFocus();
  CentreOverMainWindow();
}

bool ShowNoteTooltip(const QString& userSymbol, QString& note) {
  TTooltipGuard guard(gNoteOpen);
  if (!guard.Entered()) return false;
  if (TTooltipScript* script = TTooltipScript::Active()) {
    TTooltipRequest r;
    r.Kind = TTooltipKind::Note;
    r.UserSymbol = userSymbol;
    r.Text = note;
    // Take writes the new text into the request. On false the caller's note stays as it was.
    if (!script->Take(r)) return false;
    note = r.Text;
    return true;
  }
  TFormulTooltipNoteForm form(userSymbol, note);
  form.ShowModal();
  if (!form.PostClose()) return false;
  note = form.Memo()->toPlainText();
  return true;
}

// --- picture help -------------------------------------------------------------------------------

TFormulTooltipPDFHelpFileForm::TFormulTooltipPDFHelpFileForm(const QString& title, const QList<QImage>& pages)
    : TFormulTooltipForm(nullptr, false), FImages(pages) {
  setWindowFlag(Qt::Tool);
  setWindowTitle(title);
  resize(640, 480);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FTitleBar = new QFrame(this);
  FTitleBar->setObjectName(QStringLiteral("TitleBar"));
  FTitleBar->setStyleSheet(QStringLiteral("#TitleBar { background: white; border: 1px solid #D3D3D3; }"));
  auto* titleLayout = new QVBoxLayout(FTitleBar);
  titleLayout->setContentsMargins(10, 10, 10, 10);
  // A blank title still gets its label, but the whole bar is hidden further down, so the pages
  // start at the top edge.
  FTitleLabel = new QLabel(QLatin1Char(' ') + title + QLatin1Char(' '), FTitleBar);
  QFont font(QStringLiteral("Times New Roman"));
  font.setPointSize(16);
  FTitleLabel->setFont(font);
  FTitleLabel->setAlignment(Qt::AlignCenter);
  FTitleLabel->setWordWrap(true);
  titleLayout->addWidget(FTitleLabel);
  FTitleBar->setVisible(!title.trimmed().isEmpty());
  layout->addWidget(FTitleBar);
  FScrollBox = new QScrollArea(this);
  // Pages are sized to the viewport's width, so there is nothing to scroll sideways.
  FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FScrollBox->setWidgetResizable(true);
  auto* content = new QWidget;
  auto* pagesLayout = new QVBoxLayout(content);
  pagesLayout->setContentsMargins(0, 0, 0, 0);
  pagesLayout->setSpacing(0);
  for (const QImage& image : FImages) {
    auto* page = new QLabel(content);
    // The label stretches its pixmap to the size FitPages gives it; the pixmap itself keeps the
    // full resolution, so repeated resizing loses no quality.
    page->setScaledContents(true);
    page->setPixmap(QPixmap::fromImage(image));
    pagesLayout->addWidget(page);
    // FPages and FImages run in parallel, and FitPages pairs them by index, so each image must add
    // exactly one label.
    FPages << page;
  }
  // Takes up the spare height when the pages are shorter than the window, which keeps them
  // together at the top.
  pagesLayout->addStretch(1);
  // The scroll area takes ownership of content and with it the page labels.
  FScrollBox->setWidget(content);
  FScrollBox->viewport()->installEventFilter(this);
  layout->addWidget(FScrollBox, 1);
  CentreOverMainWindow();
}

// Sets every page to the viewport's width and scales the height in proportion: an 800 x 1200 image
// in a viewport 600 wide becomes 600 x 900. The product is formed in 64 bits so that large images
// do not overflow, and an image without width is skipped because it would divide by zero.
void TFormulTooltipPDFHelpFileForm::FitPages() {
  const int width = FScrollBox->viewport()->width();
  for (int i = 0; i < FPages.size(); ++i) {
    const QImage& image = FImages.at(i);
    if (image.width() <= 0) continue;
    FPages[i]->setFixedSize(width, int(qint64(image.height()) * width / image.width()));
  }
}

bool TFormulTooltipPDFHelpFileForm::eventFilter(QObject* watched, QEvent* event) {
  // The pages follow the width the scroll box leaves them (less with its
  // scroll bar shown).
  if (watched == FScrollBox->viewport() && event->type() == QEvent::Resize) FitPages();
  // The resize is only observed and still goes on to the viewport.
  return TFormulTooltipForm::eventFilter(watched, event);
}

void TFormulTooltipPDFHelpFileForm::resizeEvent(QResizeEvent* event) {
  TFormulTooltipForm::resizeEvent(event);
  FitPages();
}

void TFormulTooltipPDFHelpFileForm::showEvent(QShowEvent* event) {
  TFormulTooltipForm::showEvent(event);
  // Sizes the pages for the layout the window has when it appears.
  FitPages();
}

void ShowPDFHelpFileTooltip(const TIMGRecord& record) {
  if (TTooltipScript* script = TTooltipScript::Active()) {
    TTooltipRequest r;
    r.Kind = TTooltipKind::PDFHelpFile;
    r.Caption = record.Title;
    r.Text = record.IMGFiles.join(u'\n');
    // The answer is ignored, as this help returns nothing. The images are not loaded on this path;
    // the script gets their names, one to a line.
    script->Take(r);
    return;
  }
  // Every page is read first: a missing one shows no window.
  QList<QImage> pages;
  for (const QString& name : record.IMGFiles) pages << LoadResourceBitmap(name);
  TFormulTooltipPDFHelpFileForm form(record.Title, pages);
  form.ShowModal();
}
