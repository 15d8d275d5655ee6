// Ashvale - desktop front end: the vector layers drawn over the map pane's grid
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QStringList>
#include <QTransform>

#include <array>
#include <string>
#include <vector>

class QPainter;

namespace ashvale {
class CASHVALEDoc;
}

namespace ashvale::gui {

enum class MapOverlay { Perimeters, Ignitions, Firebreaks };

/// The overlays of the map pane: the last run's fire perimeters (its perimeter file) and ignition
/// points (the x and y of its statistics table), and the landscape's firebreaks. Each file is read
/// the first time its layer is drawn and kept until the run's outputs or the landscape change.
class MapOverlays {
public:
    void SetShown(MapOverlay overlay, bool on) { m_shown[Index(overlay)] = on; }
    bool Shown(MapOverlay overlay) const { return m_shown[Index(overlay)]; }
    /// The run's files were written again.
    void ForgetRunShapes();
    /// The project changed: every file is read again.
    void ForgetAll();
    /// Draws the shown layers; `mapToPixel` takes map coordinates to the pane's pixels. Files that
    /// cannot be read are named in `problems`.
    void Draw(QPainter& painter, const CASHVALEDoc& doc, const QTransform& mapToPixel, QStringList& problems);

private:
    struct Layer {
        std::string file;  ///< the file read ("" before the first reading)
        bool read = false;
        QPainterPath outline;
        std::vector<QPointF> points;
        std::string error;
    };
    static size_t Index(MapOverlay overlay) { return static_cast<size_t>(overlay); }
    static void ReadShapes(Layer& layer, const std::string& file);

    std::array<bool, 3> m_shown{};
    Layer m_perimeters;
    Layer m_ignitions;
    std::vector<Layer> m_firebreaks;
};

}  // namespace ashvale::gui
