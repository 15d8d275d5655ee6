// Ashvale - desktop front end: the right pane of the main window
#include "gui/ASHVALEView.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "document/ViewHints.h"
#include "gui/FileChoosers.h"
#include "gui/MapPaneStrings.h"
#include "gui/MessageBoxes.h"
#include "gui/PictureView.h"

namespace ashvale::gui {

// Stacks a toolbar over the map picture and turns toolbar input and document notifications into
// calls on that picture. The picture has to exist before BuildToolBar runs, because the
// connections and shared actions made there target it. Zoom, classes, overlays and opacity go
// directly from the controls to the picture, while OnNotification decides which grid it shows.
// Export passes through this view, which asks for a path, lets the picture write the image and
// reports a failure. Qt deletes the child widgets along with the view.
CASHVALEView::CASHVALEView(CASHVALEDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_toolbar = new QToolBar(MapPaneText(IDS_MAP_TOOLBAR), this);
    m_toolbar->setObjectName("mapToolbar");
    m_toolbar->setIconSize(QSize(16, 16));
    m_picture = new CPictureView(doc, this);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_picture, 1);
    BuildToolBar();
}

void CASHVALEView::BuildToolBar() {
    QToolBar* bar = m_toolbar;
    CPictureView* map = m_picture;
    // The map is the connection's context object, so Qt drops the connection when the map is
    // destroyed and the captured pointer is not used afterwards. The action is returned so that
    // the caller can name it.
    auto add = [&](int text, QStyle::StandardPixmap icon, auto slot) {
        QAction* action = bar->addAction(style()->standardIcon(icon), MapPaneText(text));
        action->setToolTip(MapPaneText(text));
        connect(action, &QAction::triggered, map, slot);
        return action;
    };
    add(IDS_MAP_ZOOM_IN, QStyle::SP_ArrowUp, [map] { map->ZoomIn(); })->setObjectName("zoomIn");
    add(IDS_MAP_ZOOM_OUT, QStyle::SP_ArrowDown, [map] { map->ZoomOut(); })->setObjectName("zoomOut");
    add(IDS_MAP_ZOOM_FULL, QStyle::SP_DesktopIcon, [map] { map->ZoomFull(); })->setObjectName("zoomFull");
    // Built without the helper because this is a mode, not a single command: the button stays
    // pressed, and toggled passes the new state on, also when code changes it through setChecked.
    QAction* rectangle = bar->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                                        MapPaneText(IDS_MAP_ZOOM_RECTANGLE));
    rectangle->setObjectName("zoomRectangle");
    rectangle->setCheckable(true);
    connect(rectangle, &QAction::toggled, map, &CPictureView::SetRectangleMode);
    bar->addSeparator();

    bar->addWidget(new QLabel(MapPaneText(IDS_MAP_CLASSES) + " ", bar));
    m_classes = new QComboBox(bar);
    m_classes->setObjectName("bpClasses");
    m_classes->addItem(MapPaneText(IDS_MAP_CLASSES_SPECIFIED), static_cast<int>(BPMapClassing::Specified));
    m_classes->addItem(MapPaneText(IDS_MAP_CLASSES_EQUAL), static_cast<int>(BPMapClassing::EqualSteps));
    m_classes->addItem(MapPaneText(IDS_MAP_CLASSES_QUANTILES), static_cast<int>(BPMapClassing::Quantiles));
    bar->addWidget(m_classes);
    // Connected after the items are added, since the first addItem moves the index from -1 to 0
    // and would otherwise call SetClassing during construction. The map is therefore not told of
    // the initial choice, and its own starting classing has to agree with the first entry.
    connect(m_classes, &QComboBox::currentIndexChanged, map, [this, map](int index) {
        // Reads the classing from the item's data, not its position, so entries can be reordered
        // without changing what they select.
        map->SetClassing(static_cast<BPMapClassing>(m_classes->itemData(index).toInt()));
    });
    bar->addSeparator();

    // The overlays and drawing options, also in the map's context menu.
    auto toggle = [&](int text, bool on, const char* name, auto slot) {
        auto* action = new QAction(MapPaneText(text), this);
        action->setObjectName(name);
        action->setCheckable(true);
        // Set before connecting, so the initial state is not sent to the map. The scale bar, for
        // example, starts checked, and the first SetScaleBar call comes when it is switched off;
        // `on` must match the map's own starting state.
        action->setChecked(on);
        connect(action, &QAction::toggled, map, slot);
        bar->addAction(action);
        // The same action object serves both places, so its check mark cannot differ between the
        // bar and the menu.
        map->addAction(action);
        return action;
    };
    toggle(IDS_MAP_PERIMETERS, false, "perimeters", [map](bool on) { map->SetOverlay(MapOverlay::Perimeters, on); });
    toggle(IDS_MAP_IGNITIONS, false, "ignitions", [map](bool on) { map->SetOverlay(MapOverlay::Ignitions, on); });
    toggle(IDS_MAP_FIREBREAKS, false, "firebreaks", [map](bool on) { map->SetOverlay(MapOverlay::Firebreaks, on); });
    bar->addSeparator();
    m_opacity = new QSlider(Qt::Horizontal, bar);
    m_opacity->setObjectName("opacity");
    m_opacity->setRange(0, 100);
    m_opacity->setValue(100);
    m_opacity->setMaximumWidth(90);
    m_opacity->setToolTip(MapPaneText(IDS_MAP_OPACITY));
    // The starting value of 100 is set before this and not sent. Slider tracking is on by default,
    // so a drag delivers intermediate values as well as the last one.
    connect(m_opacity, &QSlider::valueChanged, map, &CPictureView::SetOpacity);
    bar->addWidget(m_opacity);
    toggle(IDS_MAP_SCALE_BAR, true, "scaleBar", [map](bool on) { map->SetScaleBar(on); });
    toggle(IDS_MAP_FUEL_LEGEND, true, "fuelLegend", [map](bool on) { map->SetFuelLegend(on); });
    bar->addSeparator();
    auto* exportView = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton), MapPaneText(IDS_MAP_EXPORT), this);
    exportView->setObjectName("exportView");
    connect(exportView, &QAction::triggered, this, &CASHVALEView::ExportView);
    bar->addAction(exportView);
    map->addAction(exportView);
    // Long labels stay in the tooltip and the context menu; the bar shows them as text only when room.
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void CASHVALEView::ExportView() {
    FileChoice choice;
    choice.save = true;
    choice.title = MapPaneText(IDS_MAP_EXPORT_TITLE);
    // The bar character separates description from pattern and two of them end the list, so the
    // description text must not contain one.
    choice.filter = MapPaneText(IDS_MAP_EXPORT_FILTER) + "|*.png||";
    choice.defaultSuffix = QStringLiteral("png");
    const QString path = ChooseFile(this, choice);
    // An empty path means the chooser was cancelled, which ends the export without a message.
    if (!path.isEmpty()) ExportViewTo(path);
}

bool CASHVALEView::ExportViewTo(const QString& path) {
    if (m_picture->ExportView(path)) return true;
    ShowMessage(this, MapPaneText(IDS_MAP_EXPORT_FAILED).replace("%1", path));
    return false;
}

void CASHVALEView::OnNotification(int hint) {
    switch (hint) {
        case kHintRebuild:
            // The reset goes first; in the opposite order it would act on the map just chosen.
            m_picture->Reset();
            m_picture->ShowMap(CPictureView::Map::Fuel);
            break;
        case kHintRunFinished:
            m_picture->RunOutputsChanged();
            m_picture->ShowMap(CPictureView::Map::BPMap);
            break;
        case kHintShowFuelGrid: m_picture->ShowMap(CPictureView::Map::Fuel); break;
        case kHintShowElevation: m_picture->ShowMap(CPictureView::Map::Elevation); break;
        // Passes the text of the latest SetZoneItem call, so that call must precede this hint;
        // otherwise the previous zone's text, or an empty one at first, is used.
        case kHintShowZoneGrid: m_picture->ShowMap(CPictureView::Map::Zone, m_zoneItem); break;
        // Hints without a case of their own keep the current map and only refresh it.
        default: m_picture->Refresh(); break;
    }
}

}  // namespace ashvale::gui
