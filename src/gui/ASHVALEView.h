// Ashvale - desktop front end: the right pane of the main window
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QSlider;
class QToolBar;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

class CPictureView;

/// The right pane: the map pane, which it recreates and points at the grid that a notification asks
/// for, under the map's own toolbar (zoom, the BP map's classes, the overlays, the opacity, the
/// scale bar, the fuel legend and "Export view as image...").
class CASHVALEView : public QWidget {
    Q_OBJECT
public:
    explicit CASHVALEView(CASHVALEDoc& doc, QWidget* parent = nullptr);

    /// The view's part of a document notification.
    void OnNotification(int hint);
    /// The tree line that names the zone grid of the next notification 760.
    void SetZoneItem(const QString& text) { m_zoneItem = text; }
    CPictureView& Picture() const { return *m_picture; }
    QToolBar& MapToolBar() const { return *m_toolbar; }
    QComboBox& ClassesChoice() const { return *m_classes; }
    QSlider& Opacity() const { return *m_opacity; }
    /// Asks for a PNG file and writes the visible map with its legend and scale bar to it.
    void ExportView();
    /// Same, to `path`; false (with the message shown) when it could not be written.
    bool ExportViewTo(const QString& path);

private:
    void BuildToolBar();

    CASHVALEDoc& m_doc;
    CPictureView* m_picture = nullptr;
    QToolBar* m_toolbar = nullptr;
    QComboBox* m_classes = nullptr;
    QSlider* m_opacity = nullptr;
    QString m_zoneItem;
};

}  // namespace ashvale::gui
