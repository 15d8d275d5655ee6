// Ashvale - desktop front end: the right pane of the main window
#pragma once

#include <QString>
#include <QWidget>

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

class CPictureView;

/// The right pane: its whole area is the map pane, which it recreates and points at the grid that a
/// notification asks for.
class CASHVALEView : public QWidget {
    Q_OBJECT
public:
    explicit CASHVALEView(CASHVALEDoc& doc, QWidget* parent = nullptr);

    /// The view's part of a document notification.
    void OnNotification(int hint);
    /// The tree line that names the zone grid of the next notification 760.
    void SetZoneItem(const QString& text) { m_zoneItem = text; }
    CPictureView& Picture() const { return *m_picture; }

private:
    CASHVALEDoc& m_doc;
    CPictureView* m_picture = nullptr;
    QString m_zoneItem;
};

}  // namespace ashvale::gui
