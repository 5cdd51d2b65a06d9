; The Morvick installer, built by tools/package.sh, which defines:
;   VERSION  the program's version, from res/version.h ("1.1")
;   STAGE    the folder holding the packaged files under their package names
;   FILES    the list of those files, made from tools/release-files.txt
;   OUTFILE  the installer to write
;   SIGN     (when signing) a command that signs the file it is given in place
Unicode true
!include LogicLib.nsh
!include FileFunc.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvick"
!define PUBLISHER "The Morvick developers"
!define RUNNING_MESSAGE "Morvick is running. Close Morvick, then click Retry, or click Cancel to stop."
; Exit code of a silent run that found Morvick running.
!define EXIT_RUNNING 3

Name "Morvick"
Caption "Morvick Setup"
UninstallCaption "Morvick Uninstall"
OutFile "${OUTFILE}"
!ifdef SIGN
  ; The uninstaller exists only inside the installer: it is signed as makensis packs it.
  !uninstfinalize 'bash "${SIGN}" "%1"' = 0
!endif
Icon "${__FILEDIR__}\..\res\morvick.ico"
UninstallIcon "${__FILEDIR__}\..\res\morvick.ico"
InstallDir "$PROGRAMFILES\Morvick"
; An earlier install's folder, unless /D= names another.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Morvick"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Morvick ${VERSION} Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

LicenseData "${STAGE}\LICENSE.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; Morvick holds its single-instance mutex while it runs. Files in use cannot be
; replaced or removed, so nothing is changed until it has ended: the user is asked to
; close it, and a silent run ends at once with EXIT_RUNNING.
!macro refuseWhileMorvickRuns
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "MorvickInstanceIsRunning") p .r0'
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
    ${If} ${Silent}
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${RUNNING_MESSAGE}" IDRETRY +3
    SetErrorLevel ${EXIT_RUNNING}
    Quit
  ${Loop}
!macroend

Function .onInit
  !insertmacro refuseWhileMorvickRuns
FunctionEnd

Function un.onInit
  !insertmacro refuseWhileMorvickRuns
FunctionEnd

Section "Morvick"
  ; Morvick may have been started while the pages were shown.
  !insertmacro refuseWhileMorvickRuns

  ; An earlier install in another folder goes first, so one entry stays.
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 != ""
  ${AndIf} $1 != $INSTDIR
  ${AndIf} ${FileExists} "$1\uninstall.exe"
    ExecWait '"$1\uninstall.exe" /S _?=$1'
    Delete "$1\uninstall.exe"
    RMDir "$1"
  ${EndIf}

  SetOutPath "$INSTDIR"
  !insertmacro installPackageFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts Morvick in its own folder (the output path above).
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\Morvick.lnk" "$INSTDIR\morvick.exe" "" "$INSTDIR\morvick.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Morvick"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morvick.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "https://www.morvick.org/"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put down and nothing else: the user's data folder
; %APPDATA%\morvick, with the log and the preferences, stays.
Section "Uninstall"
  !insertmacro refuseWhileMorvickRuns
  !insertmacro removePackageFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Morvick.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
