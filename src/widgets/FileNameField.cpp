// Ashvale - shared controls of the desktop front end: a file-name field with its browse button
#include "widgets/FileNameField.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "widgets/WidgetStrings.h"

namespace ashvale::widgets {

namespace {

// Provides file choosing for the widgets, and a field with a browse button on top of it. Browse
// goes through ChooseFile to ChooseFiles, which either asks the sink kept here or runs a Qt
// dialog. The sink is one shared object for the whole program; FileChooserScope replaces it for
// its own lifetime and then puts the former one back, so scopes must end in the reverse order of
// their start.
FileChooserSink& CurrentSink() {
    static FileChooserSink sink;
    return sink;
}

}  // namespace

// Qt reads the patterns from the parentheses in each text. "Tables" with "*.csv" becomes "Tables
// (*.csv)", while a description that already ends in parentheses is used unchanged and its pattern
// field ignored.
QString QtFilterText(const QList<FileFilter>& filters) {
    QStringList parts;
    for (const FileFilter& f : filters) {
        const QString text = f.description.trimmed();
        if (text.endsWith(QLatin1Char(')')) && text.contains(QLatin1Char('(')))
            parts << text;
        else
            parts << text + QStringLiteral(" (") + f.pattern + QLatin1Char(')');
    }
    return parts.join(QStringLiteral(";;"));
}

QList<FileFilter> FileFiltersFromText(const QString& text) {
    static const QRegularExpression ownPatterns(QStringLiteral(R"(\s*\([^)]*\)\s*$)"));
    const QStringList parts = text.split(QLatin1Char('|'));
    QList<FileFilter> filters;
    // Parts are taken in pairs until an empty description or a part without a partner. "CSV
    // (*.csv)|*.csv||" splits into four parts and gives one filter, with description "CSV" and
    // pattern "*.csv".
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        QString description = parts[i];
        description.remove(ownPatterns);
        QString patterns = parts[i + 1];
        // Qt separates patterns with spaces: "*.csv;*.txt" becomes "*.csv *.txt".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters.append({description.trimmed(), patterns.trimmed()});
    }
    return filters;
}

QStringList ChooseFiles(QWidget* parent, const FileChooserSpec& spec, const QString& current) {
    // A current text that is empty or starts with an asterisk, such as "*.csv", names no file, so
    // the start folder is used instead.
    const bool isPath = !current.isEmpty() && !current.startsWith(QLatin1Char('*'));
    const QString start = isPath ? current : spec.startFolder;
    // Asked before the QFileDialog is built, so with a sink set no dialog appears and its answer
    // is returned as it is.
    if (CurrentSink()) return CurrentSink()(spec, start);
    QFileDialog dialog(parent, spec.title, start, QtFilterText(spec.filters));
    dialog.setDefaultSuffix(spec.defaultExtension);
    if (spec.kind == FileChooserSpec::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The Qt option is a negative one, hence the inversion.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.confirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(spec.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (isPath) dialog.selectFile(current);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString ChooseFile(QWidget* parent, const FileChooserSpec& spec, const QString& current) {
    const QStringList files = ChooseFiles(parent, spec, current);
    // An empty string stands for Cancel; of several files only the first is returned.
    return files.isEmpty() ? QString() : files.front();
}

// The former sink is moved into m_previous before the body overwrites the shared one.
FileChooserScope::FileChooserScope(FileChooserSink sink) : m_previous(std::move(CurrentSink())) {
    CurrentSink() = std::move(sink);
}

FileChooserScope::~FileChooserScope() {
    CurrentSink() = std::move(m_previous);
}

FileNameField::FileNameField(QWidget* parent) : FileNameField(FileChooserSpec{}, parent) {}

FileNameField::FileNameField(const FileChooserSpec& spec, QWidget* parent)
    : QWidget(parent), m_spec(spec), m_edit(new QLineEdit(this)), m_browse(new QPushButton(WidgetText(IDS_WGT_BROWSE), this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_browse);
    m_edit->setMinimumWidth(260);
    connect(m_browse, &QPushButton::clicked, this, &FileNameField::Browse);
    // textChanged also fires when code sets a different text, so SetFileName raises
    // FileNameChanged just as typing does.
    connect(m_edit, &QLineEdit::textChanged, this, &FileNameField::FileNameChanged);
}

void FileNameField::SetChooser(const FileChooserSpec& spec) { m_spec = spec; }

void FileNameField::SetStartFolder(const QString& folder) { m_spec.startFolder = folder; }

QString FileNameField::FileName() const { return m_edit->text(); }

void FileNameField::SetFileName(const QString& path) { m_edit->setText(path); }

void FileNameField::Browse() {
    const QString path = ChooseFile(this, m_spec, m_edit->text());
    if (path.isEmpty()) return;
    // Setting the text comes first, so FileNameChanged, if the path differs, precedes Browsed, and
    // receivers of Browsed find the new path in the field.
    m_edit->setText(path);
    emit Browsed(path);
}

}  // namespace ashvale::widgets
