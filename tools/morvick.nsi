; The Morvick installer, built by tools/package.sh, which defines:
;   VERSION  the program's version, from res/version.h ("1.2")
;   STAGE    the folder holding the packaged files under their package names
;   FILES    a header whose macro forEachPackageFile inserts a given macro once per
;            packaged file, with its name, its staged source and its size in bytes
;   OUTFILE  the installer to write
;   SIGN     (when signing) a command that signs the file it is given in place
;
; For me only (no administrator rights): %LOCALAPPDATA%\Programs\Morvick, the entry
; under HKCU. For everyone (the default, also of a silent run): Program Files, the entry
; under HKLM. Silently: /S, with /CurrentUser or /AllUsers, and /D= last for a folder.
Unicode true
!include LogicLib.nsh
!include FileFunc.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvick"
!define PUBLISHER "The Morvick developers"
!define STARTMENU_FOLDER "$SMPROGRAMS\Morvick"
!define RUNNING_MESSAGE "Morvick is running. Close Morvick, then click Retry, or click Cancel to stop."
!define SETUP_RUNNING_MESSAGE "Another Morvick Setup is running. Finish it first."
; Exit codes of a run that changed nothing: Morvick was running, another setup was
; running, a file could not be written (the earlier install, if any, stays as it was).
!define EXIT_RUNNING 3
!define EXIT_SETUP_RUNNING 4
!define EXIT_NOT_WRITTEN 5
; /AllUsers from an account without administrator rights.
!define EXIT_NO_RIGHTS 6
!define NO_RIGHTS_MESSAGE "Installing for everyone on this computer needs administrator rights. Run Setup as administrator, or install for yourself only (/CurrentUser)."

; Highest: a user without administrator rights runs it unprompted and installs for
; themselves; an administrator may choose either.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Morvick"
; An upgrade keeps the earlier install's mode and folder.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_FUNCTION keepFolderOfCommandLine
!define MULTIUSER_INSTALLMODEPAGE_TEXT_ALLUSERS "Install for everyone on this computer"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_CURRENTUSER "Install for me only"
; The uninstaller finds its mode from the entry that names its folder.
!define MULTIUSER_NOUNINSTALL
!include MultiUser.nsh
!include MUI2.nsh

Name "Morvick"
Caption "Morvick Setup"
UninstallCaption "Morvick Uninstall"
OutFile "${OUTFILE}"
!ifdef SIGN
  ; The uninstaller exists only inside the installer: it is signed as makensis packs it.
  !uninstfinalize 'bash "${SIGN}" "%1"' = 0
!endif
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
BrandingText "Morvick ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "Morvick"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Morvick ${VERSION} Setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!define MUI_ICON "${__FILEDIR__}\..\res\morvick.ico"
!define MUI_UNICON "${__FILEDIR__}\..\res\morvick.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
; The MIT licence asks for no agreement: it is shown for information.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Morvick is free software under this licence. Click Next to continue."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\morvick.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Morvick"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\morvickhelp.chm"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show the help"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

Var dataFolder
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Morvick will be removed from $INSTDIR. Your log and settings stay in the data folder $dataFolder (morvicklog.txt and morvick.cfg); delete that folder yourself if you no longer need them."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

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

Var commandLineFolder

; /D= sets the folder before .onInit; choosing a mode must not undo it.
Function keepFolderOfCommandLine
  ${If} $commandLineFolder != ""
    StrCpy $INSTDIR $commandLineFolder
  ${EndIf}
FunctionEnd

Function .onInit
  ; Held until this setup ends; a second one finds it and stops.
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "MorvickSetupIsRunning") p .r0 ?e'
  Pop $1
  ${If} $1 = 183 ; ERROR_ALREADY_EXISTS
    MessageBox MB_OK|MB_ICONSTOP "${SETUP_RUNNING_MESSAGE}" /SD IDOK
    SetErrorLevel ${EXIT_SETUP_RUNNING}
    Quit
  ${EndIf}
  !insertmacro refuseWhileMorvickRuns
  ; NSIS puts its default in place of a /D= folder it cannot use, which would install
  ; somewhere the user did not ask for: the folder is taken from the command line as
  ; given, and a run that cannot make it fails.
  System::Call 'kernel32::GetCommandLineW() w .r0'
  ${StrStr} $1 $0 " /D="
  StrCpy $commandLineFolder $1 "" 4
  ; MultiUser would refuse /AllUsers with a box that waits even in a silent run.
  ${GetParameters} $0
  ${StrStr} $1 $0 "/AllUsers"
  UserInfo::GetAccountType
  Pop $2
  ${If} $1 != ""
  ${AndIf} $2 != "Admin"
  ${AndIf} $2 != "Power"
    MessageBox MB_OK|MB_ICONSTOP "${NO_RIGHTS_MESSAGE}" /SD IDOK
    SetErrorLevel ${EXIT_NO_RIGHTS}
    Quit
  ${EndIf}
  !insertmacro MULTIUSER_INIT
FunctionEnd

; Ends the install with a message and EXIT_NOT_WRITTEN. What this run staged goes;
; what an earlier install put down is still in place, untouched.
!macro discardStaged NAME SOURCE SIZE
  Delete "$INSTDIR\${NAME}.new"
!macroend
Var failure
Function endUnwritten
  !insertmacro forEachPackageFile discardStaged
  Delete "$INSTDIR\uninstall.exe.new"
  ; Only if this run made it and it is empty.
  RMDir "$INSTDIR"
  MessageBox MB_OK|MB_ICONSTOP "Morvick could not be installed: $failure$\r$\nNothing was changed." /SD IDOK
  DetailPrint "Morvick could not be installed: $failure"
  SetErrorLevel ${EXIT_NOT_WRITTEN}
FunctionEnd
Function failInstall
  Call endUnwritten
  Quit
FunctionEnd
; NSIS itself ends the install when a file cannot be written whole (a full disk).
Function .onInstFailed
  ${If} $failure == ""
    StrCpy $failure "a file could not be written whole into $INSTDIR (is the disk full?)"
    Call endUnwritten
  ${EndIf}
FunctionEnd

; A file to replace must be free to be written and replaced: open it for writing and
; deleting with no sharing, which fails while any other program has it open.
!macro checkReplaceable NAME SOURCE SIZE
  ${If} ${FileExists} "$INSTDIR\${NAME}"
    System::Call 'kernel32::CreateFileW(w "$INSTDIR\${NAME}", i 0x40010000, i 0, p 0, i 3, i 0x80, p 0) p .r0'
    ${If} $0 P= -1
      StrCpy $failure "$INSTDIR\${NAME} is in use or cannot be written."
      Call failInstall
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p r0)'
  ${EndIf}
!macroend

; Writes a file beside its final name and reads back its size.
!macro stage NAME SOURCE SIZE
  ClearErrors
  File "/oname=$INSTDIR\${NAME}.new" "${SOURCE}"
  StrCpy $1 ""
  ${IfNot} ${Errors}
    FileOpen $0 "$INSTDIR\${NAME}.new" r
    ${IfNot} ${Errors}
      FileSeek $0 0 END $1
      FileClose $0
    ${EndIf}
  ${EndIf}
  ${If} $1 != "${SIZE}"
    StrCpy $failure "$INSTDIR\${NAME} could not be written."
    Call failInstall
  ${EndIf}
!macroend

!macro place NAME SOURCE SIZE
  ; MOVEFILE_REPLACE_EXISTING
  System::Call 'kernel32::MoveFileExW(w "$INSTDIR\${NAME}.new", w "$INSTDIR\${NAME}", i 1) i .r0'
  ${If} $0 = 0
    StrCpy $failure "$INSTDIR\${NAME} could not be replaced."
    Call failInstall
  ${EndIf}
!macroend

Section "Morvick"
  ; Morvick may have been started while the pages were shown.
  !insertmacro refuseWhileMorvickRuns

  ; Every check comes before the first change.
  CreateDirectory "$INSTDIR"
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    StrCpy $failure "the folder $INSTDIR cannot be made."
    Call failInstall
  ${EndIf}
  !insertmacro forEachPackageFile checkReplaceable
  !insertmacro checkReplaceable "uninstall.exe" "" ""

  SetOutPath "$INSTDIR"
  !insertmacro forEachPackageFile stage
  ClearErrors
  ; A signing step for the uninstaller (!uninstfinalize) applies to this file too.
  WriteUninstaller "$INSTDIR\uninstall.exe.new"
  StrCpy $1 0
  ${IfNot} ${Errors}
    FileOpen $0 "$INSTDIR\uninstall.exe.new" r
    FileSeek $0 0 END $1
    FileClose $0
  ${EndIf}
  ${If} $1 = 0
    StrCpy $failure "$INSTDIR\uninstall.exe could not be written."
    Call failInstall
  ${EndIf}
  !insertmacro forEachPackageFile place
  !insertmacro place "uninstall.exe" "" ""

  ; An earlier install of this mode in another folder goes, so one entry stays; its
  ; uninstaller removes its entry and shortcuts, which are written anew below.
  ReadRegStr $1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 != ""
  ${AndIf} $1 != $INSTDIR
  ${AndIf} ${FileExists} "$1\uninstall.exe"
    ExecWait '"$1\uninstall.exe" /S _?=$1'
    Delete "$1\uninstall.exe"
    RMDir "$1"
  ${EndIf}

  ; Morvick 1.1 had a single shortcut for everyone.
  ${If} $MultiUser.InstallMode == "AllUsers"
    Delete "$SMPROGRAMS\Morvick.lnk"
  ${EndIf}
  ; The shortcuts start Morvick and the report in their own folder (the output path).
  CreateDirectory "${STARTMENU_FOLDER}"
  CreateShortcut "${STARTMENU_FOLDER}\Morvick.lnk" "$INSTDIR\morvick.exe" "" "$INSTDIR\morvick.exe" 0
  CreateShortcut "${STARTMENU_FOLDER}\Morvick Help.lnk" "$INSTDIR\morvickhelp.chm"
  CreateShortcut "${STARTMENU_FOLDER}\Morvick Counting Report.lnk" "$INSTDIR\morvick-report.exe"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Morvick"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morvick.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "https://www.morvick.org/"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  !insertmacro refuseWhileMorvickRuns
  ; The entry under HKCU that names this folder is a for-me-only install's.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    SetShellVarContext current
  ${Else}
    SetShellVarContext all
  ${EndIf}
  ; The data folder is the user's own, whichever the mode.
  ReadEnvStr $dataFolder APPDATA
  StrCpy $dataFolder "$dataFolder\morvick"
FunctionEnd

; Removes what the installer put down and nothing else: the user's data folder
; %APPDATA%\morvick, with the log and the preferences, stays.
!macro remove NAME SOURCE SIZE
  Delete "$INSTDIR\${NAME}"
!macroend
Section "Uninstall"
  !insertmacro refuseWhileMorvickRuns
  !insertmacro forEachPackageFile remove
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${STARTMENU_FOLDER}\Morvick.lnk"
  Delete "${STARTMENU_FOLDER}\Morvick Help.lnk"
  Delete "${STARTMENU_FOLDER}\Morvick Counting Report.lnk"
  RMDir "${STARTMENU_FOLDER}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
