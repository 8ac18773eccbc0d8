/*
 * Lets a person choose a rectangle of a picture with mouse or touch, previews the part and saves
 * it as a new file. The picture comes from the first selected object on the label, written to a
 * working copy, or from a picked file; both routes end in fit(), which shows it scaled to the free
 * area. CropCanvas turns pointer input into changes of the shared SelectedRegion, whose change
 * handler repaints the canvas and updates the text, while the preview is cut again on release. The
 * region is kept in canvas pixels and divided by widthFactor() and heightFactor() wherever source
 * pixels are needed. An empty m_shownSize means nothing can be cropped.
 */
#include "camera/CropPage.h"

#include "app/state/XCanvasSingleton.h"
#include "canvas/CropBitmap.h"
#include "canvas/XImage.h"
#include "designer/LabelPage.h"
#include "platform/ApplicationData.h"
#include "platform/FileReplacement.h"
#include "platform/Pickers.h"
#include "platform/ui/PictureDecoder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QTouchEvent>
#include <QVBoxLayout>

#include <cmath>

namespace Rad::Iviru::XCanvas {

namespace {

// The length the corner handles are built on: a handle is grabbed within this distance of its corner, and a
// selection is never smaller than twice it.
constexpr double SizeResource = 24;

// The selected object's picture is written under this one name in the local folder, so each set-up
// from the label replaces the copy before it.
constexpr const char* WorkingCopyName = "cropimage.png";

QString picturesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// Width and height of the picture upright, from its header, without decoding it.
QSize headerSize(QIODevice* device)
{
    // The reader only borrows the device, which must be open and outlive this call.
    QImageReader reader(device);
    return platform::ui::PictureDecoder::UprightSize(reader);
}

} // namespace

// Builds the picture area on the left and a fixed column with preview, texts and buttons on the
// right. No picture is loaded here; that waits for OnNavigatedTo.
CropPage::CropPage()
{
    setObjectName(QStringLiteral("pageRoot"));
    selectedRegion = std::make_unique<SelectedRegion>();
    // With the default corner length of 24 the selection stays at least 48 wide and high, so the
    // grab areas of neighbouring corners meet at the smallest size but do not cover each other.
    selectedRegion->SetMinSelectRegionSize(2 * CornerSize());

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    sourceImageGrid = new QWidget(this);
    sourceImageGrid->setObjectName(QStringLiteral("sourceImageGrid"));
    sourceImageGrid->setMinimumSize(200, 200);
    // The canvas is a child of the picture area but in no layout: sourceImage_SizeChanged and
    // resizeEvent place it by hand, and it stays hidden until there is a picture.
    imageCanvas = new CropCanvas(*this, sourceImageGrid);
    imageCanvas->setObjectName(QStringLiteral("imageCanvas"));
    imageCanvas->hide();
    layout->addWidget(sourceImageGrid, 0, 0);

    auto* operationPanel = new QWidget(this);
    operationPanel->setObjectName(QStringLiteral("operationPanel"));
    operationPanel->setFixedWidth(340);
    auto* column = new QVBoxLayout(operationPanel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    previewImage = new QLabel(operationPanel);
    previewImage->setObjectName(QStringLiteral("previewImage"));
    previewImage->setFixedSize(320, 240);
    previewImage->setAlignment(Qt::AlignCenter);
    previewImage->setStyleSheet(QStringLiteral("background: #202020;"));
    originalImageInfoText = new QLabel(operationPanel);
    originalImageInfoText->setObjectName(QStringLiteral("originalImageInfoText"));
    selectInfoInBitmapText = new QLabel(operationPanel);
    selectInfoInBitmapText->setObjectName(QStringLiteral("selectInfoInBitmapText"));
    openImageButton = new QPushButton(QStringLiteral("Open a picture…"), operationPanel);
    openImageButton->setObjectName(QStringLiteral("openImageButton"));
    openImageButton->setToolTip(QStringLiteral("Crop a picture file instead (Ctrl+O)"));
    openImageButton->setShortcut(QKeySequence::Open);
    saveImageButton = new QPushButton(QStringLiteral("Save the cropped picture…"), operationPanel);
    saveImageButton->setObjectName(QStringLiteral("saveImageButton"));
    saveImageButton->setToolTip(QStringLiteral("Save the selected part as a new picture file (Ctrl+S)"));
    saveImageButton->setShortcut(QKeySequence::Save);
    const QString icons = platform::ApplicationData::Current().AssetsFolder() + QStringLiteral("/icons/designer/");
    openImageButton->setIcon(QIcon(icons + QStringLiteral("open.svg")));
    saveImageButton->setIcon(QIcon(icons + QStringLiteral("save.svg")));
    statusText = new QLabel(operationPanel);
    statusText->setObjectName(QStringLiteral("statusText"));
    statusText->setWordWrap(true);
    for (QPushButton* button : {openImageButton, saveImageButton})
        button->setMinimumHeight(48);
    column->addWidget(previewImage);
    column->addWidget(originalImageInfoText);
    column->addWidget(selectInfoInBitmapText);
    column->addWidget(openImageButton);
    column->addWidget(saveImageButton);
    column->addWidget(statusText);
    column->addStretch(1);
    layout->addWidget(operationPanel, 0, 1);

    connect(openImageButton, &QPushButton::clicked, this, &CropPage::openImageButton_Click);
    connect(saveImageButton, &QPushButton::clicked, this, &CropPage::saveImageButton_Click);
}

// The handler captures this page, so it is taken off if the page goes away without having been
// navigated from; after OnNavigatedFrom the handle is 0 and nothing is left to remove.
CropPage::~CropPage()
{
    if (m_regionHandler)
        selectedRegion->RemovePropertyChanged(m_regionHandler);
}

// Falls back to SizeResource on first use and keeps it. The negated comparison also replaces a
// NaN, which "cornerSize <= 0" would let through.
double CropPage::CornerSize()
{
    if (!(cornerSize > 0))
        cornerSize = SizeResource;
    return cornerSize;
}

// Attaches to the region, picks the stream of the first selected object and queues the set-up. A
// handle of 0 stands for "not attached", so a second call without leaving in between does not
// register the handler twice.
void CropPage::OnNavigatedTo(const platform::NavigationEventArgs& e)
{
    platform::Page::OnNavigatedTo(e);
    if (!m_regionHandler)
        m_regionHandler = selectedRegion->AddPropertyChanged(
            [this](SelectedRegion&, const QString&) { selectedRegion_PropertyChanged(); });
    rootPage = XCanvasSingleton::Instance().RootPage;
    // Dropped first, so a visit without a selected picture cannot show the one from an earlier
    // visit.
    fs.reset();
    // Only a picture object has a picture to crop; anything else leaves the page without one.
    if (rootPage && rootPage->SelectionList && !rootPage->SelectionList->isEmpty()) {
        if (const auto picture = std::dynamic_pointer_cast<XImage>(rootPage->SelectionList->first()))
            fs = picture->GetOriginalFileStream();
    }
    // Runs from the event loop once navigation has returned, so the picture area's size is read
    // only then. With the page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { SetupCroppingFromFileStream(); });
}

void CropPage::OnNavigatedFrom(const platform::NavigationEventArgs& e)
{
    platform::Page::OnNavigatedFrom(e);
    if (m_regionHandler)
        selectedRegion->RemovePropertyChanged(m_regionHandler);
    // Back to 0 so that the next OnNavigatedTo attaches again and the destructor does not remove
    // the handler a second time.
    m_regionHandler = 0;
    ++m_previewNumber; // previews still being cut are not shown any more
    ++m_loadNumber;
}

void CropPage::NotifyUser(const QString& message)
{
    statusText->setText(message);
}

// Takes the page back to having no picture. The invalid size empties m_shownSize, which blocks
// saving and preview and makes the next picture count as a first one that starts fully selected.
// sourceImageFile is left as it was, so a file being set does not mean that a picture is shown.
void CropPage::clearDisplay()
{
    previewImage->clear();
    imageCanvas->SetPicture(QImage());
    sourceImage_SizeChanged(QSizeF());
    originalImageInfoText->clear();
    selectInfoInBitmapText->clear();
}

// Loads the label's picture. Later decoding, previews and saving work from a file rather than a
// stream, so the bytes are first written to the working copy; every early return leaves the
// display cleared with a message.
void CropPage::SetupCroppingFromFileStream()
{
    clearDisplay();
    if (!fs) {
        NotifyUser(QStringLiteral("Select a picture on the label, then open this page to crop it."));
        return;
    }
    // The stream may have been read before and stand at its end, where readAll() would return
    // nothing.
    if (!fs->seek(0)) {
        NotifyUser(QStringLiteral("The picture of the selected object cannot be read."));
        return;
    }
    const QByteArray bytes = fs->readAll();
    const QString copy =
        QDir(platform::ApplicationData::Current().LocalFolder()).filePath(QString::fromLatin1(WorkingCopyName));
    if (const std::optional<QString> reason = platform::FileReplacement::Write(copy, bytes)) {
        NotifyUser(QStringLiteral("The working copy %1 could not be written: %2").arg(copy, *reason));
        return;
    }
    sourceImageFile = platform::StorageFile(copy);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = headerSize(&buffer);
    // An invalid QSize holds -1, which as quint32 would become 4294967295 and pass the minimum
    // size check; clamped to 0 it is refused in fit().
    sourceImagePixelWidth = quint32(std::max(0, size.width()));
    sourceImagePixelHeight = quint32(std::max(0, size.height()));
    fit();
}

// The counterpart of SetupCroppingFromFileStream for a picked file, which is read in place without
// a working copy. sourceImageFile changes only once the file has opened.
void CropPage::SetupCropping()
{
    if (imageFile.isNull())
        return;
    clearDisplay();
    QFile file(imageFile.Path());
    if (!file.open(QIODevice::ReadOnly)) {
        NotifyUser(QStringLiteral("Failed to open the image file: %1").arg(file.errorString()));
        return;
    }
    sourceImageFile = imageFile;
    const QSize size = headerSize(&file);
    sourceImagePixelWidth = quint32(std::max(0, size.width()));
    sourceImagePixelHeight = quint32(std::max(0, size.height()));
    fit();
}

void CropPage::openImageButton_Click()
{
    platform::FileOpenPicker picker;
    picker.FileTypeFilter = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".bmp"),
                             QStringLiteral(".png")};
    picker.SuggestedStartLocation = picturesFolder();
    const platform::StorageFile picked = picker.PickSingleFileAsync();
    // A null file means nothing was picked; the picture on show and its selection stay.
    if (picked.isNull())
        return;
    imageFile = picked;
    SetupCropping();
}

double CropPage::fitScale(bool* unscaled) const
{
    const double w = sourceImagePixelWidth;
    const double h = sourceImagePixelHeight;
    const QSize area = sourceImageGrid->size();
    if (area.height() > h && area.width() > w) {
        if (unscaled)
            *unscaled = true;
        return 1;
    }
    if (unscaled)
        *unscaled = false;
    return std::min(area.width() / w, area.height() / h);
}

// Rounds down to whole pixels: 1001x701 at 0.5 gives 500x350. resizeEvent compares the result
// exactly with the size of the decoded picture, so a change of rounding here must match the one
// used in decoding.
QSizeF CropPage::displaySize(double scale) const
{
    return QSizeF(std::floor(sourceImagePixelWidth * scale), std::floor(sourceImagePixelHeight * scale));
}

// The common end of both loading routes; it expects sourceImageFile and the pixel size to be set
// and the display to be cleared.
void CropPage::fit()
{
    const double least = 2 * CornerSize();
    // Either side is enough to refuse: with a limit of 48, a 1000x40 picture has no room for the
    // smallest selection.
    if (sourceImagePixelWidth < least || sourceImagePixelHeight < least) {
        NotifyUser(QStringLiteral("Please select an image which is larger than %1*%1").arg(least));
        return;
    }
    const double scale = fitScale(nullptr);
    // Decoded at the size it is shown, never at full size for a large picture.
    const std::shared_ptr<QImage> shown = CropBitmap::GetCroppedBitmapAsync(
        sourceImageFile, QPointF(0, 0), QSizeF(sourceImagePixelWidth, sourceImagePixelHeight), scale);
    if (!shown || shown->isNull()) {
        NotifyUser(QStringLiteral("Failed to open the image file: the picture cannot be decoded."));
        return;
    }
    originalImageInfoText->setText(
        QStringLiteral("Original Image Size: %1*%2 ").arg(sourceImagePixelWidth).arg(sourceImagePixelHeight));
    imageCanvas->SetPicture(*shown);
    sourceImage_SizeChanged(QSizeF(shown->size()));
}

// Adopts a new shown size, placing the canvas and carrying the selection over. An empty size hides
// the canvas and empties the region, the first size after that selects the whole picture, and a
// later one scales the existing selection.
void CropPage::sourceImage_SizeChanged(QSizeF newSize)
{
    const QSizeF previous = m_shownSize;
    // Stored before the region is touched, because the region's change handler reads m_shownSize
    // to decide whether there is a picture to describe.
    m_shownSize = newSize;
    // A NaN height is not caught by isEmpty(), since comparisons with NaN are false, hence the
    // extra tests.
    if (newSize.isEmpty() || std::isnan(newSize.height()) || !(newSize.height() > 0)) {
        imageCanvas->hide();
        selectedRegion->SetOuterRect(QRectF());
        selectedRegion->ResetCorner(0, 0, 0, 0);
        return;
    }
    const QSize area = sourceImageGrid->size();
    // The canvas gets its geometry before the region changes: the change handler converts through
    // widthFactor() and heightFactor(), which read the canvas's current size.
    imageCanvas->setGeometry(int((area.width() - newSize.width()) / 2), int((area.height() - newSize.height()) / 2),
                             int(newSize.width()), int(newSize.height()));
    imageCanvas->show();
    selectedRegion->SetOuterRect(QRectF(QPointF(0, 0), newSize));
    if (previous.isEmpty() || std::isnan(previous.height()) || !(previous.height() > 0)) {
        selectedRegion->ResetCorner(0, 0, newSize.width(), newSize.height());
        return;
    }
    // Height alone gives the ratio, as the picture keeps its proportions: going from 400 to 300
    // high scales the selection by 0.75.
    selectedRegion->ResizeSelectedRect(newSize.height() / previous.height());
    UpdatePreviewImage();
}

void CropPage::resizeEvent(QResizeEvent* event)
{
    platform::Page::resizeEvent(event);
    if (m_shownSize.isEmpty() || sourceImageFile.isNull())
        return;
    // The shown picture follows the picture area, and the selection stays on the same part of it.
    const QSizeF wanted = displaySize(fitScale(nullptr));
    // The same size, as for a small picture shown at scale 1, needs only centring again; decoding
    // is skipped and the selection stays untouched.
    if (wanted == m_shownSize) {
        const QSize area = sourceImageGrid->size();
        imageCanvas->move(int((area.width() - wanted.width()) / 2), int((area.height() - wanted.height()) / 2));
        return;
    }
    const std::shared_ptr<QImage> shown = CropBitmap::GetCroppedBitmapAsync(
        sourceImageFile, QPointF(0, 0), QSizeF(sourceImagePixelWidth, sourceImagePixelHeight), fitScale(nullptr));
    // When decoding fails, the earlier picture, size and selection stay together unchanged.
    if (!shown || shown->isNull())
        return;
    imageCanvas->SetPicture(*shown);
    sourceImage_SizeChanged(QSizeF(shown->size()));
}

// Canvas pixels per source pixel across. It is kept apart from heightFactor() because each side is
// rounded to whole pixels by itself, so the two can differ slightly. Callers divide by it: at
// 800/4000 = 0.2, a selection 100 wide on the canvas covers 500 source pixels.
double CropPage::widthFactor() const
{
    return imageCanvas->width() / double(sourceImagePixelWidth);
}

double CropPage::heightFactor() const
{
    return imageCanvas->height() / double(sourceImagePixelHeight);
}

// Runs on changes of the region, including those made while a picture is being set up or cleared.
// It refreshes only the canvas and the text, which is cheap enough for each step of a drag;
// cutting the preview is left to releasePointer.
void CropPage::selectedRegion_PropertyChanged()
{
    imageCanvas->update();
    // Without these values the factors would be 0 or a division by zero.
    if (sourceImagePixelWidth == 0 || sourceImagePixelHeight == 0 || m_shownSize.isEmpty())
        return;
    const QRectF rect = selectedRegion->SelectedRect();
    const double wf = widthFactor();
    const double hf = heightFactor();
    // Source pixels rounded down: a left edge at 50.5 on a canvas with factor 0.2 reads as 252.
    selectInfoInBitmapText->setText(QStringLiteral("Start Point: (%1,%2)  Size: %3*%4")
                                        .arg(std::floor(rect.left() / wf))
                                        .arg(std::floor(rect.top() / hf))
                                        .arg(std::floor(rect.width() / wf))
                                        .arg(std::floor(rect.height() / hf)));
}

// Cuts the selected part out of the source file for the preview label. Everything the worker needs
// is copied into the lambda beforehand, so it does not read the page's members while the interface
// thread may be changing them.
void CropPage::UpdatePreviewImage()
{
    if (sourceImageFile.isNull() || m_shownSize.isEmpty() || sourceImagePixelWidth == 0)
        return;
    const QRectF rect = selectedRegion->SelectedRect();
    const double wf = widthFactor();
    const double hf = heightFactor();
    const QSizeF pixels(rect.width() / wf, rect.height() / hf);
    const QPointF origin(rect.left() / wf, rect.top() / hf);
    if (!(pixels.width() > 0) || !(pixels.height() > 0))
        return;
    const QSizeF canvas = imageCanvas->size();
    // A selection with fewer source pixels than the canvas is cut at full size, a larger one is
    // reduced to fit: on an 800x400 canvas 400x300 keeps scale 1, while 2000x1000 gets 0.4.
    const double scale = canvas.width() >= pixels.width() && canvas.height() >= pixels.height()
                             ? 1.0
                             : std::min(canvas.width() / pixels.width(), canvas.height() / pixels.height());
    // Cut on a worker; of several redraws in flight only the newest is shown, and none after the page is left.
    const quint64 number = ++m_previewNumber;
    // The page can be destroyed while the cut is running; the pointer then turns null and is
    // tested on the interface thread before use.
    QPointer<CropPage> self(this);
    const platform::StorageFile file = sourceImageFile;
    QThreadPool::globalInstance()->start([self, number, file, origin, pixels, scale] {
        std::shared_ptr<QImage> cut = CropBitmap::GetCroppedBitmapAsync(file, origin, pixels, scale);
        // Posted to the application object, which does not depend on the page's lifetime, so that
        // the page is looked at only on the interface thread.
        QMetaObject::invokeMethod(
            qApp,
            [self, number, cut] {
                if (!self || number != self->m_previewNumber || !cut)
                    return;
                // QPixmap belongs to the interface thread, so the worker hands over a QImage and
                // it is converted here.
                QPixmap shown = QPixmap::fromImage(*cut);
                // The cut was sized for the canvas, which can be larger than the 320x240 label;
                // smaller cuts are shown as they are.
                if (shown.width() > self->previewImage->width() || shown.height() > self->previewImage->height())
                    shown = shown.scaled(self->previewImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                self->previewImage->setPixmap(shown);
                self->m_previewShown = number;
            },
            Qt::QueuedConnection);
    });
}

// Saves the selection in source pixels and without a scale, so the result does not depend on how
// small the picture is shown. Cancelling the picker ends it silently.
void CropPage::saveImageButton_Click()
{
    if (sourceImageFile.isNull() || m_shownSize.isEmpty()) {
        NotifyUser(QStringLiteral("There is no picture to save a part of."));
        return;
    }
    // Measured before the picker opens, so the suggested name and the saved part describe the same
    // selection.
    const double wf = widthFactor();
    const double hf = heightFactor();
    const QRectF rect = selectedRegion->SelectedRect();
    const QSizeF pixels(rect.width() / wf, rect.height() / hf);
    const QPointF origin(rect.left() / wf, rect.top() / hf);
    platform::FileSavePicker picker;
    picker.SuggestedStartLocation = picturesFolder();
    picker.FileTypeChoices = {{QStringLiteral("JPG file"), {QStringLiteral(".jpg")}},
                              {QStringLiteral("JPEG file"), {QStringLiteral(".jpeg")}},
                              {QStringLiteral("PNG file"), {QStringLiteral(".png")}},
                              {QStringLiteral("BMP file"), {QStringLiteral(".bmp")}}};
    // Base name, whole pixel size and the source's type: a 400x300 part of the working copy is
    // offered as cropimage_400x300 with that file's extension. The pattern adds no dot of its own.
    picker.SuggestedFileName = QStringLiteral("%1_%2x%3%4")
                                   .arg(QFileInfo(sourceImageFile.Path()).completeBaseName())
                                   .arg(std::floor(pixels.width()))
                                   .arg(std::floor(pixels.height()))
                                   .arg(sourceImageFile.FileType());
    const platform::StorageFile target = picker.PickSaveFileAsync();
    if (target.isNull())
        return;
    // Only CropError is turned into a message; other exceptions leave this method.
    try {
        CropBitmap::SaveCroppedBitmapAsync(sourceImageFile, target, origin, pixels);
    } catch (const CropError& error) {
        NotifyUser(QStringLiteral("The cropped bitmap could not be saved to %1: %2")
                       .arg(target.Path(), QString::fromUtf8(error.what())));
        return;
    }
    NotifyUser(QStringLiteral("The cropped bitmap is saved."));
}

// ---- The canvas ----

CropCanvas::CropCanvas(CropPage& page, QWidget* parent) : QWidget(parent), m_page(page)
{
    // Without this attribute Qt does not deliver touch events to the widget, and event() would see
    // no pinches.
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Moves arrive only while a button is held, so hovering does not reach movePointer.
    setMouseTracking(false);
}

// The square in which a corner can be grabbed, centred on the corner: 48x48 with the default
// length. A name other than the first three is taken as the bottom right corner. At the canvas
// edge part of the square lies outside the widget.
QRectF CropCanvas::HandleRect(const QString& corner) const
{
    const SelectedRegion& region = *m_page.selectedRegion;
    const double left = region.TopLeftCornerCanvasLeft();
    const double top = region.TopLeftCornerCanvasTop();
    const double right = region.BottomRightCornerCanvasLeft();
    const double bottom = region.BottomRightCornerCanvasTop();
    QPointF centre;
    if (corner == SelectedRegion::TopLeftCornerName)
        centre = QPointF(left, top);
    else if (corner == SelectedRegion::TopRightCornerName)
        centre = QPointF(right, top);
    else if (corner == SelectedRegion::BottomLeftCornerName)
        centre = QPointF(left, bottom);
    else
        centre = QPointF(right, bottom);
    const double r = m_page.CornerSize();
    return QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
}

// Returns the first handle containing the point, so where two touch, the order of this list
// decides. An empty string means no handle.
QString CropCanvas::CornerAt(QPointF point) const
{
    for (const QString* corner : {&SelectedRegion::TopLeftCornerName, &SelectedRegion::TopRightCornerName,
                                  &SelectedRegion::BottomLeftCornerName, &SelectedRegion::BottomRightCornerName}) {
        if (HandleRect(*corner).contains(point))
            return *corner;
    }
    return {};
}

void CropCanvas::paintEvent(QPaintEvent*)
{
    // The picture is stretched over the widget, the part outside the selection is darkened by
    // about half, and the handles come last so that they lie on top. Each circle is inset by 8 on
    // every side, making it 32 across in a 48 wide grab area.
    QPainter painter(this);
    painter.drawImage(rect(), m_picture);
    const QRectF selection = m_page.selectedRegion->SelectedRect();
    QPainterPath outside;
    outside.addRect(QRectF(rect()));
    QPainterPath inside;
    inside.addRect(selection);
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 128));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(selection);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    for (const QString* corner : {&SelectedRegion::TopLeftCornerName, &SelectedRegion::TopRightCornerName,
                                  &SelectedRegion::BottomLeftCornerName, &SelectedRegion::BottomRightCornerName})
        painter.drawEllipse(HandleRect(*corner).adjusted(8, 8, -8, -8));
}

// Decides for the whole gesture what a pointer does. Handles are tested first because they overlap
// the selection; a press outside both is not recorded, so its moves have no effect.
void CropCanvas::pressPointer(int pointer, QPointF position)
{
    const QString corner = CornerAt(position);
    if (!corner.isEmpty()) {
        m_cornerOf[pointer] = corner;
        pointerPositionHistory[pointer] = position;
    } else if (m_page.selectedRegion->SelectedRect().contains(position)) {
        m_moving[pointer] = position;
    }
}

// Applies the step since the pointer's last position, not since the press, so the stored position
// must advance on every call or the same distance would be applied again.
void CropCanvas::movePointer(int pointer, QPointF position)
{
    SelectedRegion& region = *m_page.selectedRegion;
    if (m_cornerOf.contains(pointer)) {
        const QPointF last = pointerPositionHistory.value(pointer);
        const double least = region.MinSelectRegionSize();
        region.UpdateCorner(m_cornerOf.value(pointer), position.x() - last.x(), position.y() - last.y(), least, least);
        pointerPositionHistory[pointer] = position;
    } else if (m_moving.contains(pointer)) {
        const QPointF last = m_moving.value(pointer);
        region.UpdateSelectedRect(1, position.x() - last.x(), position.y() - last.y());
        m_moving[pointer] = position;
    }
}

void CropCanvas::releasePointer(int pointer)
{
    const bool moved = m_moving.remove(pointer) > 0;
    m_cornerOf.remove(pointer);
    pointerPositionHistory.remove(pointer);
    // A release redraws the preview, also one that pressed nothing; the end of a move or pinch as well.
    if (moved || m_moving.isEmpty())
        m_page.UpdatePreviewImage();
}

// Scales and shifts the selection by the change between two fingers. Both maps need the same keys
// and at least two of them; the two lowest ids count and further fingers are ignored. Fingers
// going from (0,0) and (100,0) to (0,0) and (150,0) give scale 1.5 and shift (25,0).
void CropCanvas::pinch(const QMap<int, QPointF>& before, const QMap<int, QPointF>& after)
{
    const QList<int> ids = before.keys();
    const QPointF a0 = before.value(ids[0]), b0 = before.value(ids[1]);
    const QPointF a1 = after.value(ids[0]), b1 = after.value(ids[1]);
    const double distanceBefore = std::hypot(b0.x() - a0.x(), b0.y() - a0.y());
    const double distanceAfter = std::hypot(b1.x() - a1.x(), b1.y() - a1.y());
    // Two fingers on the same spot would divide by zero, so such a step only shifts.
    const double scale = distanceBefore > 0 ? distanceAfter / distanceBefore : 1.0;
    const QPointF shift = (a1 + b1) / 2 - (a0 + b0) / 2;
    m_page.selectedRegion->UpdateSelectedRect(scale, shift.x(), shift.y());
}

void CropCanvas::mousePressEvent(QMouseEvent* event)
{
    // The mouse shares the pointer maps with the touch points, so MousePointer must differ from
    // every touch id.
    pressPointer(MousePointer, event->position());
    event->accept();
}

void CropCanvas::mouseMoveEvent(QMouseEvent* event)
{
    movePointer(MousePointer, event->position());
    event->accept();
}

void CropCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    releasePointer(MousePointer);
    event->accept();
}

// Handles touch points one by one, but gathers those that move the selection, since a pinch needs
// the old and new positions of both fingers together. Other events go on to QWidget.
bool CropCanvas::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(event);
        QMap<int, QPointF> pinchBefore;
        QMap<int, QPointF> pinchAfter;
        for (const QEventPoint& point : touch->points()) {
            const int id = point.id();
            switch (point.state()) {
            case QEventPoint::Pressed: pressPointer(id, point.position()); break;
            case QEventPoint::Updated:
                // With two or more fingers on the selection the move is put off; applied singly,
                // each finger would only shift the selection and never scale it.
                if (m_moving.contains(id) && m_moving.size() >= 2) {
                    pinchBefore[id] = m_moving.value(id);
                    pinchAfter[id] = point.position();
                } else {
                    movePointer(id, point.position());
                }
                break;
            case QEventPoint::Released: releasePointer(id); break;
            case QEventPoint::Stationary:
            case QEventPoint::Unknown:
                // A finger held still is still one end of a pinch; left out, the moving finger
                // would be treated as a plain drag.
                if (m_moving.contains(id)) {
                    pinchBefore[id] = m_moving.value(id);
                    pinchAfter[id] = point.position();
                }
                break;
            }
        }
        if (pinchBefore.size() >= 2) {
            pinch(pinchBefore, pinchAfter);
            // Every gathered finger's position advances, also that of a third one pinch() ignored,
            // so it causes no jump when it becomes one of the two that count.
            for (auto it = pinchAfter.cbegin(); it != pinchAfter.cend(); ++it)
                m_moving[it.key()] = it.value();
        } else if (pinchBefore.size() == 1) {
            // Only one finger is left to gather, for instance when the other was lifted in the
            // same event, so its step becomes an ordinary move.
            movePointer(pinchBefore.firstKey(), pinchAfter.first());
        }
        // No release follows a cancelled touch. An entry left in m_moving would make the next
        // single finger count as the second of a pinch.
        if (event->type() == QEvent::TouchCancel) {
            m_cornerOf.clear();
            pointerPositionHistory.clear();
            m_moving.clear();
        }
        event->accept();
        // Accepting the begin event is what makes Qt send the updates and the end of the same
        // touch here.
        return true;
    }
    default: break;
    }
    return QWidget::event(event);
}

} // namespace Rad::Iviru::XCanvas
