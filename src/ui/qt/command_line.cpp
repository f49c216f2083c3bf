/*
 * Turns the program's arguments into one TCommandLine: an action, with the folder or the text that
 * goes with it. ParseCommandLine sets up a Qt parser with a help option, a version option and one
 * optional folder argument. It then checks the parse, help, version, the number of folders and
 * whether the folder exists, in that order. The first check that applies returns its own action
 * and text; if none applies, the action stays Run.
 */
#include "command_line.h"

#include "form1_definition.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace harimo::ui {

TCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);  // "-platform" is one option
    parser.setApplicationDescription(QString::fromUtf8(form::kCommandLineDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString::fromUtf8(form::kHelpOptionText));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QString::fromUtf8(form::kVersionOptionText));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("MIVO_FOLDER"), QString::fromUtf8(form::kFolderArgumentText),
                                 QStringLiteral("[MIVO_FOLDER]"));

    const QString hint = QString::fromUtf8(form::kUsageHint);
    TCommandLine result;
    // A failed parse names the first unknown option if there is one, and otherwise gives Qt's own
    // error text; either way the usage hint is appended.
    if (!parser.parse(arguments)) {
        result.action = TCommandLine::TAction::Refuse;
        const QStringList unknown = parser.unknownOptionNames();
        result.text = unknown.isEmpty() ? parser.errorText() + hint
                                        : QString::fromUtf8(form::kUnknownOptionText) + unknown.first() + hint;
        return result;
    }
    // Help is checked before version, so "harimo -h -v" shows the help only.
    if (parser.isSet(help)) {
        result.action = TCommandLine::TAction::ShowHelp;
        result.text = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("harimo"));
        return result;
    }
    if (parser.isSet(version)) {
        result.action = TCommandLine::TAction::ShowVersion;
        result.text = QString::fromUtf8(form::kApplicationTitle) + QStringLiteral(" " HARIMO_VERSION "\n");
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    // "harimo a b" is refused, and the reason lists "a b".
    if (positional.size() > 1) {
        result.action = TCommandLine::TAction::Refuse;
        result.text = QString::fromUtf8(form::kTooManyFoldersText) + positional.join(QLatin1Char(' ')) + hint;
        return result;
    }
    // With no folder given, the folder stays empty and the action stays Run.
    if (positional.size() == 1) {
        const QFileInfo folder(positional.first());
        // isDir is false both for a path that does not exist and for a path to a file.
        if (!folder.isDir()) {
            result.action = TCommandLine::TAction::Refuse;
            result.text = QString::fromUtf8(form::kNoSuchFolderText) + positional.first();
            return result;
        }
        result.folder = folder.absoluteFilePath();
    }
    return result;
}

}  // namespace harimo::ui
