; The installer: the Windows folder for the signed-in user alone, with no administrator rights, in
; %LOCALAPPDATA%\Programs\teperino; a Start-menu entry; an entry in the installed programs with the icon,
; version and size; an uninstaller that takes all of it away. /S installs and uninstalls without a word.
; 64-bit, so that a 64-bit Windows (and Wine without its 32-bit half) starts it. Neither changes a file while
; the game runs: asked to close it, with Retry and Cancel, or, silent, exiting with 2 and nothing changed.
; No file keeps the build's times (SetDateSave off): two builds of one tree make the same installer.
; makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DFOLDER=<teperino/> -DOUT=<setup.exe> -DICON=<teperino.ico> -DFACE_DIR=<the face's folder>
Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define NAME "テペリノ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\teperino"
; The game's single-copy mutex, named as the game names it: it exists while a copy runs.
!define MUTEX "Local\teperino-${NAME}"

Name "${NAME}"
OutFile "${OUT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\teperino"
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

Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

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

Section
  Call WaitForTheGame
  SetOutPath "$INSTDIR"
  File /r "${FOLDER}\*"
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

; Only what the installer put there: the folder may have been chosen with /D.
Section "Uninstall"
  Call un.WaitForTheGame
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\teperino.exe"
  RMDir /r "$INSTDIR\リソース"
  RMDir /r "$INSTDIR\${FACE_DIR}"
  RMDir /r "$INSTDIR\licences"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
