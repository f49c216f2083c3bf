/*
 * Turns the program's arguments into one TCommandLine: an action with its text, or the absolute
 * folder to work in. Checks run in a fixed order and the first that applies returns: a parse
 * error, help, version, the number of folders, then whether the folder exists. With no folder
 * given, the folder stays empty.
 */
#include "command_line.h"

#include "form1_definition.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace harimo::ui {

TCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);  // "-platform" is one option
    parser.setApplicationDescription(QStringLiteral(
        "Mivo設定ウィザード。MIVO_FOLDER（省略時は現在のフォルダー）のキーボードファイルをインストールし、"
        "settings.txt を書き込みます。"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("この説明を表示します。"));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("バージョンを表示します。"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("MIVO_FOLDER"), QStringLiteral("Mivoのフォルダー"),
                                 QStringLiteral("[MIVO_FOLDER]"));

    const QString hint = QStringLiteral("（harimo --help で使い方を表示します）");
    TCommandLine result;
    // A failed parse is refused. An unknown option is named by itself (only the first of several),
    // and any other error by Qt's text; both end with the hint.
    if (!parser.parse(arguments)) {
        result.action = TCommandLine::TAction::Refuse;
        const QStringList unknown = parser.unknownOptionNames();
        result.text = unknown.isEmpty() ? parser.errorText() + hint
                                        : QStringLiteral("不明なオプションです: ") + unknown.first() + hint;
        return result;
    }
    // Help is checked before version, so "-h -v" shows only the help.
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
    // Two or more folders are refused together, all listed in the message, separated by spaces.
    if (positional.size() > 1) {
        result.action = TCommandLine::TAction::Refuse;
        result.text = QStringLiteral("フォルダーは一つだけ指定できます: ") + positional.join(QLatin1Char(' ')) + hint;
        return result;
    }
    if (positional.size() == 1) {
        const QFileInfo folder(positional.first());
        if (!folder.isDir()) {
            result.action = TCommandLine::TAction::Refuse;
            result.text = QStringLiteral("フォルダーが見つかりません: ") + positional.first();
            return result;
        }
        // A relative folder is resolved against the current directory: "mivo" given in /home/u
        // becomes /home/u/mivo.
        result.folder = folder.absoluteFilePath();
    }
    return result;
}

}  // namespace harimo::ui
