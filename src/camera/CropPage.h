#pragma once
// The crop page: the picture of the designer's first selected picture object, fitted into the picture area,
// under a selection shaped with four corner handles (each followed by the pointer that pressed it, so two
// fingers move two corners), moved with one finger or the mouse and pinched with two; a report of the
// selection in picture pixels, a preview of the selected part, and saving it as a new picture file.

#include "canvas/SelectedRegion.h"
#include "platform/Page.h"
#include "platform/StorageFile.h"

#include <QMap>
#include <QPointF>
#include <QPointer>

#include <memory>
#include <optional>

class QIODevice;
class QLabel;
class QPushButton;

namespace Rad::Iviru::XCanvas {

class LabelPage;
class CropCanvas;

class CropPage : public platform::Page {
    Q_OBJECT
public:
    static constexpr const char* TypeName = "Rad.Iviru.XCanvas.CropPage";

    CropPage();
    ~CropPage() override;

    void OnNavigatedTo(const platform::NavigationEventArgs& e) override;
    void OnNavigatedFrom(const platform::NavigationEventArgs& e) override;

    // Half the smallest selection, in canvas units; also the size of a corner handle's grip.
    double CornerSize();

    void SetupCroppingFromFileStream();
    void SetupCropping();
    void openImageButton_Click();
    void saveImageButton_Click();
    void NotifyUser(const QString& message);
    void UpdatePreviewImage();

    SelectedRegion& Region() { return *selectedRegion; }
    platform::StorageFile SourceImageFile() const { return sourceImageFile; }
    quint32 SourcePixelWidth() const { return sourceImagePixelWidth; }
    quint32 SourcePixelHeight() const { return sourceImagePixelHeight; }
    // The numbers of the preview redraws started and shown; a stale one is dropped.
    quint64 PreviewsStarted() const { return m_previewNumber; }
    quint64 PreviewShown() const { return m_previewShown; }

    QLabel* statusText = nullptr;
    QWidget* sourceImageGrid = nullptr;
    QLabel* selectInfoInBitmapText = nullptr;
    QLabel* previewImage = nullptr;
    QLabel* originalImageInfoText = nullptr;
    CropCanvas* imageCanvas = nullptr;
    QPushButton* openImageButton = nullptr;
    QPushButton* saveImageButton = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CropCanvas;
    void clearDisplay();
    void fit();
    // The shown picture took a new size in canvas units (empty: no picture).
    void sourceImage_SizeChanged(QSizeF newSize);
    void selectedRegion_PropertyChanged();
    double widthFactor() const;
    double heightFactor() const;
    QSizeF displaySize(double scale) const;
    double fitScale(bool* unscaled) const;

    std::unique_ptr<SelectedRegion> selectedRegion;
    SelectedRegion::HandlerId m_regionHandler = 0;
    platform::StorageFile sourceImageFile;
    quint32 sourceImagePixelWidth = 0;
    quint32 sourceImagePixelHeight = 0;
    double cornerSize = 0;
    QPointer<LabelPage> rootPage;
    platform::StorageFile imageFile;
    std::shared_ptr<QIODevice> fs;
    QSizeF m_shownSize; // the picture's size on the canvas
    quint64 m_previewNumber = 0;
    quint64 m_previewShown = 0;
    quint64 m_loadNumber = 0;
};

// The picture with the selection over it and its four corner handles. Mouse and pen are one pointer, each
// touch point another; a press on a handle drags that corner, a press inside the selection moves it, and two
// touch points inside it pinch it.
class CropCanvas : public QWidget {
    Q_OBJECT
public:
    CropCanvas(CropPage& page, QWidget* parent);

    void SetPicture(const QImage& picture)
    {
        m_picture = picture;
        update();
    }
    // The handle under a point, by its corner name, or empty.
    QString CornerAt(QPointF point) const;
    QRectF HandleRect(const QString& corner) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    static constexpr int MousePointer = -1;
    void pressPointer(int pointer, QPointF position);
    void movePointer(int pointer, QPointF position);
    void releasePointer(int pointer);
    void pinch(const QMap<int, QPointF>& before, const QMap<int, QPointF>& after);

    CropPage& m_page;
    QImage m_picture;
    QMap<int, QString> m_cornerOf; // pointer -> the corner it drags
    QMap<int, QPointF> pointerPositionHistory; // pointer -> last position, for corners and the selection
    QMap<int, QPointF> m_moving; // pointers moving or pinching the selection
};

} // namespace Rad::Iviru::XCanvas
