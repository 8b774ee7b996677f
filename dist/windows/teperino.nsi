; The installer: the Windows folder for the signed-in user alone, with no administrator rights, in
; %LOCALAPPDATA%\Programs\teperino, or where it is installed already (the entry's InstallLocation), or /D; a
; Start-menu entry; an entry in the installed programs with the icon, version and size; an uninstaller that
; takes away exactly the files the installer wrote, each folder once it is empty, and the entry and the
; shortcut only while they are its own. A folder that is not empty and not the game's gets the game in a
; teperino folder of its own. /S installs and uninstalls without a word.
; 64-bit, so that a 64-bit Windows (and Wine without its 32-bit half) starts it. Neither changes a file while
; the game runs: asked to close it, with Retry and Cancel, or, silent, exiting with 2 and nothing changed.
; A file another program holds open is the same: Retry and Cancel, or, silent, 3 and nothing changed. A
; folder it cannot use (the teperino folder under a foreign one is foreign too): 4 and nothing changed.
; No file keeps the build's times (SetDateSave off): two builds of one tree make the same installer.
; makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DFOLDER=<teperino/> -DOUT=<setup.exe> -DICON=<teperino.ico> -DFACE_DIR=<the face's folder>
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"

; The folder's files, listed one by one when the installer is made.
!tempfile INSTALLED_FILES
!system 'python3 "${__FILEDIR__}/installed-files.py" "${FOLDER}" > "${INSTALLED_FILES}"' = 0
!include "${INSTALLED_FILES}"
!delfile "${INSTALLED_FILES}"

!define NAME "テペリノ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\teperino"
; The game's single-copy mutex, named as the game names it: it exists while a copy runs.
!define MUTEX "Local\teperino-${NAME}"

Name "${NAME}"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\teperino"
; An upgrade goes where the game is; /D still wins.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "CompanyName" "The teperino developers"
VIAddVersionKey "FileDescription" "${NAME} のインストーラー (the installer of ${NAME}, a calculus shooting game)"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (c) 2026 The teperino developers, MIT licence"

SetDateSave off

; The pages in Japanese or English, as the system's language is: NSIS picks the first that matches it,
; else English, the first listed. The folder page offers the per-user folder (or the one the game is in);
; the last page says where the game went and offers to start it.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\teperino.exe"
!define MUI_FINISHPAGE_TEXT "$(InstalledIn)"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
LangString InstalledIn ${LANG_ENGLISH} "${NAME} is installed in$\r$\n$INSTDIR$\r$\n$\r$\nIt starts from the Start menu too."
LangString InstalledIn ${LANG_JAPANESE} "${NAME} は次のフォルダーにインストールされました。$\r$\n$INSTDIR$\r$\n$\r$\nスタート メニューからも起動できます。"

Function .onInit
  SetShellVarContext current
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext current
  SetRegView 64
FunctionEnd

; Returns once no copy of the game runs. A running copy would keep its files open and leave a mix of old
; and new, or files nothing can remove: asked to close it, the player may retry or cancel (exit 1); a
; silent run changes nothing and exits with 2.
!macro WaitForTheGame un
Function ${un}WaitForTheGame
  check:
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${MUTEX}") p .r0'
  ${If} $0 P= 0
    Return
  ${EndIf}
  System::Call 'kernel32::CloseHandle(p r0)'
  ${If} ${Silent}
    SetErrorLevel 2
    Quit
  ${EndIf}
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "${NAME} が起動しています。終了してから「再試行」を選んでください。$\n$\n${NAME} is running: close it, then choose Retry." \
    IDRETRY check
  SetErrorLevel 1
  Quit
FunctionEnd
!macroend
!insertmacro WaitForTheGame ""
!insertmacro WaitForTheGame "un."

; A folder that holds files and no teperino.exe is someone else's: the game goes into a folder of its own
; there, as C:\Games\teperino, and the player's files stay out of reach of the uninstaller.
Function ChooseOwnFolder
  ${DirState} "$INSTDIR" $0
  ${If} $0 = 1
  ${AndIfNot} ${FileExists} "$INSTDIR\teperino.exe"
    StrCpy $INSTDIR "$INSTDIR\teperino"
  ${EndIf}
  ${DirState} "$INSTDIR" $0
  ${If} $0 = 1
  ${AndIfNot} ${FileExists} "$INSTDIR\teperino.exe"
    MessageBox MB_OK|MB_ICONSTOP \
      "$INSTDIR にはほかのファイルがあります。別のフォルダーを選んでください。$\n$\n$INSTDIR holds files that are not ${NAME}'s: choose another folder." \
      /SD IDOK
    SetErrorLevel 4
    Quit
  ${EndIf}
FunctionEnd

; Sets the error flag when the file exists and this process cannot open it alone, for writing and
; deleting: another program has it open, or it is read-only. Written over, it would stay old.
Function CheckReplaceable
  Exch $0
  Push $1
  ${If} ${FileExists} "$0"
    ; GENERIC_READ | GENERIC_WRITE | DELETE, no sharing, OPEN_EXISTING
    System::Call 'kernel32::CreateFileW(w r0, i 0xC0010000, i 0, p 0, i 3, i 0x80, p 0) p .r1'
    ${If} $1 P= -1
      SetErrors
    ${Else}
      System::Call 'kernel32::CloseHandle(p r1)'
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

!macro FirstInTheWay RELATIVE
  ClearErrors
  Push "$INSTDIR\${RELATIVE}"
  Call CheckReplaceable
  ${If} ${Errors}
  ${AndIf} $R0 == ""
    StrCpy $R0 "$INSTDIR\${RELATIVE}"
  ${EndIf}
!macroend

; Returns once every file the install replaces can be replaced, before any is: a mix of old and new files
; under the new version's entry would be a broken game reported as installed.
Function WaitForReplaceable
  check:
  StrCpy $R0 ""
  !insertmacro TEPERINO_EACH_FILE FirstInTheWay
  !insertmacro FirstInTheWay "uninstall.exe"
  ${If} $R0 == ""
    Return
  ${EndIf}
  ${If} ${Silent}
    SetErrorLevel 3
    Quit
  ${EndIf}
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "ほかのプログラムが $R0 を開いています。そのプログラムを終了してから「再試行」を選んでください。$\n$\nAnother program holds $R0 open: close it, then choose Retry." \
    IDRETRY check
  SetErrorLevel 1
  Quit
FunctionEnd

Section
  Call WaitForTheGame
  Call ChooseOwnFolder
  Call WaitForReplaceable
  ; Past the check a file that still cannot be written fails the install rather than being skipped.
  AllowSkipFiles off
  !insertmacro TEPERINO_WRITE_FILES
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\teperino.exe" "" "$INSTDIR\teperino.exe" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\teperino.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The teperino developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

!macro DeleteInstalled RELATIVE
  Delete "$INSTDIR\${RELATIVE}"
!macroend
!macro RemoveIfEmpty RELATIVE
  RMDir "$INSTDIR\${RELATIVE}"
!macroend

; Only what the installer put there, file by file: the folder may hold the player's own. The entry and the
; shortcut are this copy's only while the entry names its folder: another copy installed elsewhere since
; owns them now.
Section "Uninstall"
  Call un.WaitForTheGame
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    Delete "$SMPROGRAMS\${NAME}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
  !insertmacro TEPERINO_EACH_FILE DeleteInstalled
  Delete "$INSTDIR\uninstall.exe"
  !insertmacro TEPERINO_EACH_FOLDER RemoveIfEmpty
  RMDir "$INSTDIR"
SectionEnd
