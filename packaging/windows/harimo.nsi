; The Harimo installer: puts Harimo.exe, for the current user alone, into
; its own folder ($LOCALAPPDATA\Programs\Harimo, which needs no
; administrator rights), with a Start menu shortcut that starts it on Mivo's
; folder, which the user chooses on the directory page, and an uninstaller
; that removes only what this installer wrote; beside it the Japanese
; readme text, with a Start menu shortcut that opens it. Nothing goes into Mivo's
; folder: it may lie where the user cannot install anything, such as
; C:\Program Files (x86)\Mivo. Made by the "installer" target of the
; windows build:
;   makensis -INPUTCHARSET UTF8 -DHARIMO_EXE=... -DLAYOUT_FILES=... -DREADME=... -DICON=... -DOUTFILE=... -DVERSION=... -DFILE_VERSION=... harimo.nsi
; (LAYOUT_FILES: the build's layout_files.nsh, the layout files Mivo reads;
; README: its readme.nsh, the readme text made by the build and its name.)
;
; Silent use: /S, with /MIVO= naming Mivo's folder (with backslashes; in
; quotes, or the whole option in quotes, when it holds spaces):
;   Harimo-0.2-setup.exe /S /MIVO=C:\Mivo
;   Harimo-0.2-setup.exe /S /MIVO="C:\Program Files (x86)\Mivo"
;   "%LOCALAPPDATA%\Programs\Harimo\Harimo-uninstall.exe" /S
; /D=FOLDER, last on the line and unquoted, puts Harimo into another folder
; of the user's, outside Mivo's. A silent installation that names no Mivo
; folder or one that does not exist, or that would put Harimo into Mivo's
; folder, installs nothing and ends with exit status 2.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel user
; Packed files keep no time of their own, which would be the build's: the
; installer is then the same bytes from every build of the same sources.
SetDateSave off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include "${LAYOUT_FILES}"
!include "${README}"

!define UNINSTALLER "Harimo-uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Harimo.lnk"
; Puts back the files Harimo replaced in Mivo's folder (Harimo.exe --restore).
!define RESTORE_SHORTCUT "$SMPROGRAMS\Harimo - 以前の設定に戻す.lnk"
; Opens the readme text, in the program Windows opens a text with (Notepad).
!define README_SHORTCUT "$SMPROGRAMS\Harimo - はじめにお読みください.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Harimo"

Name "Harimo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Harimo"
ShowInstDetails show
ShowUninstDetails show
; The directory page asks for Mivo's folder, where nothing is installed:
; the space it needs there would tell nothing, and it may be a drive's root.
SpaceTexts none
AllowRootDirInstall true

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1041 "ProductName" "Harimo"
VIAddVersionKey /LANG=1041 "FileDescription" "Harimo のインストーラー"
VIAddVersionKey /LANG=1041 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Harimo"

; Mivo's folder as chosen (full path), the same with one backslash at its
; end (to put names after: "$MivoSlashkeys" is $MivoSlash and "keys", as
; NSIS reads the longest variable name), and as Harimo's argument.
Var MivoFolder
Var MivoSlash
Var MivoArgument

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_PAGE_HEADER_TEXT "Mivoのフォルダーの選択"
!define MUI_PAGE_HEADER_SUBTEXT "HarimoがMivoの設定を書き込むフォルダーを選んでください。"
!define MUI_DIRECTORYPAGE_VARIABLE $MivoFolder
!define MUI_DIRECTORYPAGE_TEXT_TOP "HarimoはMivoのフォルダーにMivoの設定を書き込みます。Mivoのフォルダーを選んでください。$\n$\nHarimo自体は次のフォルダーにインストールされます：$\n$INSTDIR"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Mivoのフォルダー"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckMivoFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartHarimo
!define MUI_FINISHPAGE_RUN_TEXT "Harimoを起動する"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"

; /MIVO= from the command line. Windows paths hold no quote, so the quotes
; are dropped first: /MIVO="C:\A B" and "/MIVO=C:\A B" (as PowerShell and
; programs that quote each argument pass it) give the same folder.
Function .onInit
  ${GetParameters} $0
  ${WordReplace} $0 '"' "" "+" $0
  ClearErrors
  ${GetOptions} $0 "/MIVO=" $1
  ${If} ${Errors}
  ${OrIf} $1 == ""
    ${If} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
    Call ProposeMivoFolder
  ${Else}
    StrCpy $MivoFolder $1
    ${If} ${Silent}
      Call MivoFolderProblem
      Pop $0
      ${If} $0 != ""
        SetErrorLevel 2
        Quit
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

; Makes $MivoFolder a full path without trailing backslashes (a drive's
; root keeps its one: "D:" alone is the drive's current folder), and sets
; $MivoSlash and $MivoArgument from it.
Function NormalizeMivoFolder
  GetFullPathName $0 $MivoFolder
  ${If} $0 != ""
    StrCpy $MivoFolder $0
  ${EndIf}
  ${DoWhile} $MivoFolder != ""
    StrCpy $0 $MivoFolder 1 -1
    ${IfThen} $0 != "\" ${|} ${ExitDo} ${|}
    StrCpy $MivoFolder $MivoFolder -1
  ${Loop}
  ${If} $0 == ":"
    StrCpy $MivoFolder "$MivoFolder\"
    StrCpy $MivoSlash $MivoFolder
    ; Harimo reads its command line as the C runtime does: backslashes
    ; before a quote are halved, and an odd one left escapes it ("D:\"
    ; would be D:" and the rest of the line), so the root's one is doubled.
    StrCpy $MivoArgument '"$MivoFolder\"'
  ${Else}
    StrCpy $MivoSlash "$MivoFolder\"
    StrCpy $MivoArgument '"$MivoFolder"'
  ${EndIf}
FunctionEnd

; What makes $MivoFolder unusable (pushed; "" when nothing): not a folder,
; or Harimo's own folder (given with /D=) is in it.
Function MivoFolderProblem
  Call NormalizeMivoFolder
  ${IfNot} ${FileExists} "$MivoSlash*.*"
    Push "このフォルダーはありません。$\n$MivoFolder"
    Return
  ${EndIf}
  StrLen $0 $MivoSlash
  StrCpy $0 "$INSTDIR\" $0
  ${If} $0 == $MivoSlash
    Push "Harimoのフォルダー（$INSTDIR）がMivoのフォルダーの中にあります。Harimoは、Mivoのフォルダーの外にインストールします。"
    Return
  ${EndIf}
  Push ""
FunctionEnd

; Whether the folder $R0 (with one backslash at its end) is Mivo's as
; Harimo judges it (logic::IsMivoFolder): it holds keys, settings.txt or a
; layout file Mivo reads. $R1: 1 or 0.
!macro OrIfLayoutFileIn NAME
  ${OrIf} ${FileExists} "$R0${NAME}"
!macroend
Function IsMivoFolder
  StrCpy $R1 0
  ${If} ${FileExists} "$R0keys"
  ${OrIf} ${FileExists} "$R0settings.txt"
  !insertmacro ForEachLayoutFile OrIfLayoutFileIn
    StrCpy $R1 1
  ${EndIf}
FunctionEnd

; The directory page proposes Mivo where it is installed: the Mivo folder
; in Program Files, else in Program Files (x86) (where a 32-bit Mivo
; lies), as Harimo's own search finds it first; else nothing, for the user
; to choose. A folder named Mivo without Mivo's files is not proposed.
; Program Files (x86) is read from the environment: this installer's
; $PROGRAMFILES32 is Program Files, as for every 64-bit NSIS installer.
Function ProposeMivoFolder
  StrCpy $MivoFolder ""
  StrCpy $R0 "$PROGRAMFILES64\Mivo\"
  Call IsMivoFolder
  ${If} $R1 == 1
    StrCpy $MivoFolder "$PROGRAMFILES64\Mivo"
    Return
  ${EndIf}
  ReadEnvStr $R2 "ProgramFiles(x86)"
  ${If} $R2 != ""
    StrCpy $R0 "$R2\Mivo\"
    Call IsMivoFolder
    ${If} $R1 == 1
      StrCpy $MivoFolder "$R2\Mivo"
    ${EndIf}
  ${EndIf}
FunctionEnd

; A folder that holds nothing of Mivo's (no keys folder, no keyboard file,
; no settings.txt) is most likely a slip: ask before going on.
Function CheckMivoFolder
  Call MivoFolderProblem
  Pop $0
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION $0
    Abort
  ${EndIf}
  StrCpy $R0 $MivoSlash
  Call IsMivoFolder
  ${If} $R1 == 1
    Return
  ${EndIf}
  MessageBox MB_YESNO|MB_ICONQUESTION "このフォルダーにはMivoのファイル（keys フォルダー、キーボードファイル、settings.txt）がありません。$\n$MivoFolder$\n$\nこのフォルダーをMivoのフォルダーとしますか？" /SD IDYES IDYES +2
  Abort
FunctionEnd

; On Mivo's folder, and started in it, as the shortcut does. ExecShell
; starts it in $OUTDIR; Exec would start it in the installer's current
; folder, which only SetOutPath changes.
Function StartHarimo
  StrCpy $OUTDIR $MivoFolder
  ExecShell "open" "$INSTDIR\Harimo.exe" $MivoArgument
FunctionEnd

Section "Harimo"
  SetOutPath "$INSTDIR"
  File "/oname=Harimo.exe" "${HARIMO_EXE}"
  File "/oname=${README_NAME}" "${README_TEXT}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; A shortcut's working folder is $OUTDIR at its making. Set as a
  ; variable, not with SetOutPath, which would cut a drive root's backslash
  ; ("D:" is the drive's current folder, not its root).
  StrCpy $OUTDIR $MivoFolder
  CreateShortcut "${SHORTCUT}" "$INSTDIR\Harimo.exe" $MivoArgument "$INSTDIR\Harimo.exe" 0 SW_SHOWNORMAL "" "Mivoの設定ウィザード"
  CreateShortcut "${RESTORE_SHORTCUT}" "$INSTDIR\Harimo.exe" "--restore $MivoArgument" "$INSTDIR\Harimo.exe" 0 SW_SHOWNORMAL "" \
    "Harimoが置き換える前のファイルを、最新のバックアップから元に戻します"
  CreateShortcut "${README_SHORTCUT}" "$INSTDIR\${README_NAME}" "" "" 0 SW_SHOWNORMAL "" "Harimoの説明（インストール、使い方、アンインストール）"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Harimo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Harimo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the installer's own files, in Harimo's folder (the uninstaller's):
; Mivo's folder, its settings.txt and its keyboard files are never touched.
; Harimo's folder goes only if it is left empty.
Section "Uninstall"
  Delete "$INSTDIR\Harimo.exe"
  Delete "$INSTDIR\${README_NAME}"
  Delete "${SHORTCUT}"
  Delete "${RESTORE_SHORTCUT}"
  Delete "${README_SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
SectionEnd
