// Ashvale - desktop front end: the right pane of the main window
#include "gui/ASHVALEView.h"

#include <QVBoxLayout>

#include "gui/PictureView.h"
#include "document/ViewHints.h"

namespace ashvale::gui {

CASHVALEView::CASHVALEView(CASHVALEDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picture = new CPictureView(doc, this);
    layout->addWidget(m_picture);
}

void CASHVALEView::OnNotification(int hint) {
    switch (hint) {
        case kHintRebuild:
            m_picture->Reset();
            m_picture->ShowMap(CPictureView::Map::Fuel);
            break;
        case kHintRunFinished: m_picture->ShowMap(CPictureView::Map::BPMap); break;
        case kHintShowFuelGrid: m_picture->ShowMap(CPictureView::Map::Fuel); break;
        case kHintShowElevation: m_picture->ShowMap(CPictureView::Map::Elevation); break;
        case kHintShowZoneGrid: m_picture->ShowMap(CPictureView::Map::Zone, m_zoneItem); break;
        default: m_picture->update(); break;
    }
}

}  // namespace ashvale::gui
