// Ashvale - shared controls of the desktop front end: a file-name field with its browse button
#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ashvale::widgets {

/// One entry of a chooser's file-type list: the text shown and the pattern it matches ("*.csv").
struct FileFilter {
    QString description;
    QString pattern;
};

/// How a file chooser opens: its title, file types, default extension (without the dot), the folder it
/// starts in, and whether it picks an existing file or a name to write.
struct FileChooserSpec {
    enum class Kind { Open, Save };
    QString title;
    QList<FileFilter> filters;
    QString defaultExtension;
    QString startFolder;
    Kind kind = Kind::Open;
    /// Save choosers only: ask before a chosen file that exists is overwritten.
    bool confirmOverwrite = true;
    /// Open choosers only: several files may be picked at once.
    bool multiple = false;
};

/// The filter text of a Qt file dialog for `filters` ("CSV (*.csv);;(*.*)"): a description that already
/// ends in its parenthesised patterns is kept, any other gets " (pattern)" appended.
QString QtFilterText(const QList<FileFilter>& filters);

/// The file types of a filter text in the string tables' form "Description|*.a;*.b|...||"; the
/// patterns of one type are joined by spaces, and a description's own parenthesised patterns give way to
/// the listed ones.
QList<FileFilter> FileFiltersFromText(const QString& text);

/// Shows a file chooser and returns the chosen paths (none when cancelled). `current` is the path the
/// field holds: when it is a path the chooser starts on it, when it is empty or only a pattern
/// ("*.dic") in its start folder. A chosen name without an extension gets the default extension.
QStringList ChooseFiles(QWidget* parent, const FileChooserSpec& spec, const QString& current = {});
/// ChooseFiles for one file: the chosen path, or an empty text when cancelled.
QString ChooseFile(QWidget* parent, const FileChooserSpec& spec, const QString& current = {});

/// Answers every file chooser instead of the screen (tests): it receives the chooser's description and
/// the path it would start on, and returns the chosen paths (empty: cancelled).
using FileChooserSink = std::function<QStringList(const FileChooserSpec& spec, const QString& current)>;

/// While alive, ChooseFiles/ChooseFile (and so every browse button) ask `sink` instead of a window.
class FileChooserScope {
public:
    explicit FileChooserScope(FileChooserSink sink);
    ~FileChooserScope();
    FileChooserScope(const FileChooserScope&) = delete;
    FileChooserScope& operator=(const FileChooserScope&) = delete;

private:
    FileChooserSink m_previous;
};

/// A line edit holding a file name, with a browse button beside it that opens its chooser and puts the
/// chosen path into the edit.
class FileNameField : public QWidget {
    Q_OBJECT
public:
    explicit FileNameField(QWidget* parent = nullptr);
    FileNameField(const FileChooserSpec& spec, QWidget* parent = nullptr);

    void SetChooser(const FileChooserSpec& spec);
    const FileChooserSpec& Chooser() const { return m_spec; }
    /// Where the chooser starts when the field is empty.
    void SetStartFolder(const QString& folder);

    QString FileName() const;
    void SetFileName(const QString& path);

    QLineEdit* Edit() const { return m_edit; }
    QPushButton* BrowseButton() const { return m_browse; }

public slots:
    /// Opens the chooser; a chosen path replaces the field's text (and emits Browsed).
    void Browse();

signals:
    /// The text of the field changed, by typing, by SetFileName or by browsing.
    void FileNameChanged(const QString& path);
    /// A path was chosen with the browse button.
    void Browsed(const QString& path);

private:
    FileChooserSpec m_spec;
    QLineEdit* m_edit;
    QPushButton* m_browse;
};

}  // namespace ashvale::widgets
