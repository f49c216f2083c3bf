; The Harimo installer: puts Harimo.exe into Mivo's folder, with a Start
; menu shortcut that starts it there (Harimo works on the folder it is
; started in), and an uninstaller that removes only what this installer
; wrote. Made by the "installer" target of the windows build:
;   makensis -INPUTCHARSET UTF8 -DHARIMO_EXE=... -DOUTFILE=... -DVERSION=... -DFILE_VERSION=... harimo.nsi
; Silent use: Harimo-setup.exe /S /D=C:\path\to\Mivo (/D last, unquoted).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
; Per user: Harimo writes into Mivo's folder as the user who runs it, so
; the folder must be the user's to write; the installer needs no more.
RequestExecutionLevel user

!include MUI2.nsh
!include LogicLib.nsh

!define UNINSTALLER "Harimo-uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Harimo.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Harimo"

Name "Harimo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Mivo"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1041 "ProductName" "Harimo"
VIAddVersionKey /LANG=1041 "FileDescription" "Harimo のインストーラー"
VIAddVersionKey /LANG=1041 "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Harimo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!define MUI_DIRECTORYPAGE_TEXT_TOP "HarimoはMivoのフォルダーで動き、そこにMivoの設定を書き込みます。Mivoのフォルダーを選んでください。"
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

; A folder that holds nothing of Mivo's (no keys folder, no keyboard file,
; no settings.txt) is most likely a slip: ask before installing there.
Function CheckMivoFolder
  ${If} ${FileExists} "$INSTDIR\keys\*.*"
  ${OrIf} ${FileExists} "$INSTDIR\settings.txt"
  ${OrIf} ${FileExists} "$INSTDIR\*.cfg"
    Return
  ${EndIf}
  MessageBox MB_YESNO|MB_ICONQUESTION "このフォルダーにはMivoのファイル（keys フォルダー、キーボードファイル、settings.txt）がありません。$\n$INSTDIR$\n$\nこのフォルダーにインストールしますか？" /SD IDYES IDYES +2
  Abort
FunctionEnd

; Started in Mivo's folder, as the shortcut does.
Function StartHarimo
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\Harimo.exe"'
FunctionEnd

Section "Harimo"
  SetOutPath "$INSTDIR"
  File "/oname=Harimo.exe" "${HARIMO_EXE}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; The shortcut's working folder is the output path: Mivo's folder.
  CreateShortcut "${SHORTCUT}" "$INSTDIR\Harimo.exe" "" "$INSTDIR\Harimo.exe" 0 SW_SHOWNORMAL "" "Mivoの設定ウィザード"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Harimo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Harimo.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the installer's own files: Mivo's folder, its settings.txt and its
; keyboard files stay. The folder itself goes only if it is left empty.
Section "Uninstall"
  Delete "$INSTDIR\Harimo.exe"
  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
SectionEnd
