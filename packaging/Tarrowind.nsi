; The Tarrowind installer. Its first choice is who gets the screen saver:
; "Just for me" (the default; no administrator rights; into the user's
; Programs folder) or "For all users of this computer" (administrator
; rights; Tarrowind.scr into the system folder, where every user's Screen
; Saver settings list it). Silent: /S for the current user, /S /ALLUSERS for
; all users.
;
; A first install makes Tarrowind the current screen saver and remembers the
; one it replaced (with the time-out and whether a saver was on); the
; uninstaller gives that back while Tarrowind is still the current one. An
; upgrade leaves the current choice alone.
;
; A Tarrowind of this user that is running (as the screen saver, its preview
; or its settings) is ended before its file is replaced or removed; a file
; that stays in use stops the installer or uninstaller with a message (silent:
; exit code 2) before anything is changed. Installing into another folder, or
; for all users over an install of the user's own, moves the earlier install:
; one install, one entry in the list of apps. Over an install for all users,
; "Just for me" offers to leave that install as it is (silent: exit code 4).
;
; The registered quiet uninstall runs the uninstaller in its folder (_?=),
; so that the caller waits for it and gets its exit code: 0 done, 1
; cancelled, 2 in use. A copy of it in the temporary folder removes
; Uninstall.exe and the folder once it has ended.
;
; The pages and messages are in English, German, French, Spanish or Russian,
; after the user's language for the user interface; English otherwise.
;
; makensis -DVERSION=1.2.3 -DSCR=path/Tarrowind.scr -DICON=path/Tarrowind.ico \
;          -DWIZARD_BITMAP=path/installer-side.bmp -DWEBSITE=https://... \
;          -DOUTFILE=path/Tarrowind-1.2.3-setup.exe packaging/Tarrowind.nsi
;
; The uninstaller keeps the user's settings (HKCU\Software\Varnek\Tarrowind)
; unless "Remove my settings" is ticked, or /REMOVESETTINGS is given.

!ifndef VERSION | SCR | ICON | WIZARD_BITMAP | WEBSITE | OUTFILE
  !error "define VERSION, SCR, ICON, WIZARD_BITMAP, WEBSITE and OUTFILE"
!endif

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; No file times in the installer, so that one commit always gives the same bytes.
SetDateSave off

; Signed when a signing command is given: the uninstaller as it is written
; into the installer, then the installer itself.
!ifdef SIGN
  !uninstfinalize '${SIGN} "%1"' = 0
  !finalize '${SIGN} "%1"' = 0
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include nsDialogs.nsh

!define PRODUCT "Tarrowind"
!define COMPANY "Varnek"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarrowind"
!define SETTINGS_KEY "Software\Varnek\Tarrowind"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SPI_SETSCREENSAVETIMEOUT 15
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATE_AND_SEND 3
!define SCR_NAME "Tarrowind.scr"
; The screen saver a first install replaced, kept with the user's settings
; until the uninstaller gives it back ("" when there was none).
!define REPLACED_SAVER "ReplacedScreenSaver"
!define REPLACED_ACTIVE "ReplacedScreenSaveActive"
!define REPLACED_TIMEOUT "ReplacedScreenSaveTimeOut"
; Exit codes of a silent run that changed nothing.
!define EXIT_IN_USE 2
!define EXIT_NOT_ADMIN 3
!define EXIT_ALL_USERS_INSTALLED 4
!define OIC_SHIELD 32518

Var AllUsers       ; 1: installed (or to be installed) for all users
Var UserDir        ; the folder for "Just for me", as the start found it
Var ScrDir         ; the folder of Tarrowind.scr: $INSTDIR, or the system folder for all users
Var EarlierScr     ; the Tarrowind.scr of an earlier install in another place, if any
Var EarlierDir     ; that install's folder
Var EarlierKey     ; the root of that install's entry: HKCU or HKLM
Var Upgrade        ; 1: an install of Tarrowind was there before
Var ScrShort       ; the short form of the installed Tarrowind.scr, taken while it exists
Var AllUsersVersion ; the version of an install for all users, if there is one
Var ScopeJustMe
Var ScopeAll
Var ShieldIcon
Var FinishText     ; the finish page's text: what this install did

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${COMPANY}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"
!define MUI_WELCOMEPAGE_TEXT "$(TEXT_WELCOME)"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(TEXT_FINISH_RUN)"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_TEXT_LARGE

!insertmacro MUI_PAGE_WELCOME
Page custom ScopePage ScopePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPagePre
!define MUI_DIRECTORYPAGE_TEXT_TOP "$(TEXT_DIRECTORY)"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "$(TEXT_UN_COMPONENTS)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for users of any other.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Russian"
!include "${__FILEDIR__}\lang\English.nsh"
!include "${__FILEDIR__}\lang\German.nsh"
!include "${__FILEDIR__}\lang\French.nsh"
!include "${__FILEDIR__}\lang\Spanish.nsh"
!include "${__FILEDIR__}\lang\Russian.nsh"

Section "Tarrowind" SecSaver
  SectionIn RO
  ${If} $AllUsers == 1
    StrCpy $ScrDir $SYSDIR
  ${Else}
    StrCpy $ScrDir $INSTDIR
  ${EndIf}
  ; An earlier install elsewhere is moved here: of this scope, or, for all
  ; users, the user's own.
  StrCpy $EarlierKey SHCTX
  Call FindEarlierInstall
  ${If} $EarlierScr == ""
  ${AndIf} $EarlierDir == ""
  ${AndIf} $AllUsers == 1
    StrCpy $EarlierKey HKCU
    Call FindEarlierInstall
  ${EndIf}
  StrCpy $Upgrade 0
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayName"
  ${If} $0 != ""
  ${OrIf} $EarlierScr != ""
    StrCpy $Upgrade 1
  ${EndIf}
  ${If} $EarlierScr == "$ScrDir\${SCR_NAME}"
    StrCpy $EarlierScr ""
  ${EndIf}
  ${If} $EarlierDir == $INSTDIR
    StrCpy $EarlierDir ""
  ${EndIf}

  ; Running copies are ended; a file that stays in use stops everything here.
  Push "$ScrDir\${SCR_NAME}"
  Call EndSaversOf
  Push "$ScrDir\${SCR_NAME}"
  Call CheckReplaceable
  ${If} $EarlierScr != ""
    Push $EarlierScr
    Call EndSaversOf
    Push $EarlierScr
    Call CheckReplaceable
  ${EndIf}

  ; The current screen saver as it is before this install.
  ReadRegStr $R0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  StrCpy $R1 0
  ${If} $EarlierScr != ""
    Push $EarlierScr
    Push $R0
    Call NamesFile
    Pop $R1
  ${EndIf}

  SetOutPath "$INSTDIR"
  ClearErrors
  SetOverwrite on
  File "/oname=$ScrDir\${SCR_NAME}" "${SCR}"
  ${If} ${Errors}
    Push "$ScrDir\${SCR_NAME}"
    Call FailInUse
  ${EndIf}
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ${If} $EarlierScr != ""
    Delete $EarlierScr
  ${EndIf}
  ${If} $EarlierDir != ""
    Delete "$EarlierDir\Uninstall.exe"
    RMDir "$EarlierDir"
  ${EndIf}
  ${If} $EarlierKey == HKCU
  ${AndIf} $AllUsers == 1
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}

  ; The current screen saver: Windows keeps its path in the short form. A
  ; first install makes Tarrowind the current one and remembers the one it
  ; replaced; an upgrade changes the choice only to follow a moved file.
  GetFullPathName /SHORT $0 "$ScrDir\${SCR_NAME}"
  ${If} $Upgrade == 0
    Call RememberReplacedSaver
    WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$0"
    WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
    ; Tells the running session too, not only the registry.
    System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_UPDATE_AND_SEND})'
  ${ElseIf} $R1 == 1
    WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$0"
  ${EndIf}

  ; The entry in the list of installed apps: the user's, or everyone's.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$ScrDir\${SCR_NAME},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "ScreenSaverFile" "$ScrDir\${SCR_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  ; _?= comes last and unquoted, also for a folder with spaces.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${WEBSITE}"
  ${GetTime} "" "L" $1 $2 $3 $4 $5 $6 $7
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallDate" "$3$2$1"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "AllUsers" $AllUsers
  ; Every file: the folder, and Tarrowind.scr where it lies elsewhere.
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  ${If} $ScrDir != $INSTDIR
    ${GetSize} "$ScrDir" "/M=${SCR_NAME} /S=0K /G=0" $2 $3 $4
    IntOp $1 $1 + $2
  ${EndIf}
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1

  ${If} $Upgrade == 0
    StrCpy $FinishText "$(TEXT_FINISH_FRESH)"
  ${Else}
    StrCpy $FinishText "$(TEXT_FINISH_UPGRADE)"
  ${EndIf}
  ${If} $AllUsers == 1
    StrCpy $FinishText "$FinishText $(TEXT_FINISH_ALL_USERS)"
  ${EndIf}
  StrCpy $FinishText "$FinishText$\r$\n$\r$\n$(TEXT_FINISH_SETTINGS)"
SectionEnd

; Sets $EarlierDir and $EarlierScr from the entry under $EarlierKey (SHCTX
; or HKCU).
Function FindEarlierInstall
  ${If} $EarlierKey == HKCU
    ReadRegStr $EarlierDir HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $EarlierScr HKCU "${UNINSTALL_KEY}" "ScreenSaverFile"
  ${Else}
    ReadRegStr $EarlierDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $EarlierScr SHCTX "${UNINSTALL_KEY}" "ScreenSaverFile"
  ${EndIf}
  ${If} $EarlierScr == ""
  ${AndIf} $EarlierDir != ""
    StrCpy $EarlierScr "$EarlierDir\${SCR_NAME}"
  ${EndIf}
FunctionEnd

; Keeps the current screen saver, its time-out and whether one is on, for
; the uninstaller to give back. A Tarrowind chosen by hand counts as none.
Function RememberReplacedSaver
  ReadRegStr $1 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${GetFileName} $1 $2
  ${If} $2 == "${SCR_NAME}"
    StrCpy $1 ""
  ${Else}
    GetFullPathName /SHORT $3 "$1"
    GetFullPathName /SHORT $4 "$ScrDir\${SCR_NAME}"
    ${If} $3 != ""
    ${AndIf} $3 == $4
      StrCpy $1 ""
    ${EndIf}
  ${EndIf}
  WriteRegStr HKCU "${SETTINGS_KEY}" "${REPLACED_SAVER}" "$1"
  ClearErrors
  ReadRegStr $1 HKCU "${DESKTOP_KEY}" "ScreenSaveActive"
  ${IfNot} ${Errors}
    WriteRegStr HKCU "${SETTINGS_KEY}" "${REPLACED_ACTIVE}" "$1"
  ${EndIf}
  ClearErrors
  ReadRegStr $1 HKCU "${DESKTOP_KEY}" "ScreenSaveTimeOut"
  ${IfNot} ${Errors}
    WriteRegStr HKCU "${SETTINGS_KEY}" "${REPLACED_TIMEOUT}" "$1"
  ${EndIf}
FunctionEnd

; NamesFile: given the file (first pushed) and a SCRNSAVE.EXE text (pushed
; last), gives 1 when the text names that file in its long or short form.
!macro NAMES_FILE UN
Function ${UN}NamesFile
  Exch $R9   ; the text
  Exch
  Exch $R8   ; the file
  Push $R7
  Push $R6
  StrCpy $R7 0
  ${If} $R9 != ""
    ${If} $R9 == $R8
      StrCpy $R7 1
    ${Else}
      GetFullPathName /SHORT $R6 "$R8"
      ${If} $R6 != ""
      ${AndIf} $R6 == $R9
        StrCpy $R7 1
      ${EndIf}
      ${If} $ScrShort != ""
      ${AndIf} $ScrShort == $R9
        StrCpy $R7 1
      ${EndIf}
    ${EndIf}
  ${EndIf}
  StrCpy $R9 $R7
  Pop $R6
  Pop $R7
  Pop $R8
  Exch $R9
FunctionEnd
!macroend
!insertmacro NAMES_FILE ""
!insertmacro NAMES_FILE "un."

; Ends every process of this user's session whose program is the given
; Tarrowind.scr (compared by full path, long or short form), and waits until
; each has gone. Other programs, and other users' copies, are left alone.
!macro END_SAVERS_OF UN
Function ${UN}EndSaversOf
  Exch $R9
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  Push $8
  Push $R8
  GetFullPathName /SHORT $R8 "$R9"
  System::Call 'kernel32::GetCurrentProcessId() i .r7'
  System::Call 'kernel32::ProcessIdToSessionId(i r7, *i 0 r8)'
  System::Call 'kernel32::CreateToolhelp32Snapshot(i 2, i 0) p .r0'
  ${If} $0 P<> -1
    System::Alloc 568  ; PROCESSENTRY32W on 64-bit Windows
    Pop $1
    System::Call '*$1(i 568)'
    System::Call 'kernel32::Process32FirstW(p r0, p r1) i .r2'
    ${DoWhile} $2 <> 0
      System::Call '*$1(i, i, i .r3)'
      StrCpy $6 -1
      System::Call 'kernel32::ProcessIdToSessionId(i r3, *i 0 r6)'
      ${If} $6 == $8
        ; PROCESS_TERMINATE, PROCESS_QUERY_LIMITED_INFORMATION, SYNCHRONIZE
        System::Call 'kernel32::OpenProcess(i 0x101001, i 0, i r3) p .r4'
        ${If} $4 P<> 0
          StrCpy $6 ${NSIS_MAX_STRLEN}
          System::Call 'kernel32::QueryFullProcessImageNameW(p r4, i 0, w .r5, *i r6) i .r7'
          ${If} $7 <> 0
            GetFullPathName /SHORT $6 "$5"
            ${If} $5 == $R9
            ${OrIf} $6 == $R8
            ${AndIf} $6 != ""
              DetailPrint "$(TEXT_ENDING)"
              System::Call 'kernel32::TerminateProcess(p r4, i 1)'
              System::Call 'kernel32::WaitForSingleObject(p r4, i 10000)'
            ${EndIf}
          ${EndIf}
          System::Call 'kernel32::CloseHandle(p r4)'
        ${EndIf}
      ${EndIf}
      System::Call 'kernel32::Process32NextW(p r0, p r1) i .r2'
    ${Loop}
    System::Free $1
    System::Call 'kernel32::CloseHandle(p r0)'
  ${EndIf}
  Pop $R8
  Pop $8
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
  Pop $R9
FunctionEnd

; Stops with a message (silent: exit code 2), changing nothing, when the
; given file exists and cannot be opened for writing: it is still in use.
Function ${UN}CheckReplaceable
  Exch $R9
  Push $0
  ${If} ${FileExists} "$R9"
    ClearErrors
    FileOpen $0 "$R9" a
    ${If} ${Errors}
      Push "$R9"
      Call ${UN}FailInUse
    ${EndIf}
    FileClose $0
  ${EndIf}
  Pop $0
  Pop $R9
FunctionEnd

Function ${UN}FailInUse
  Exch $R9
  MessageBox MB_OK|MB_ICONSTOP "$(TEXT_IN_USE)" /SD IDOK
  SetErrorLevel ${EXIT_IN_USE}
  Quit
FunctionEnd
!macroend
!insertmacro END_SAVERS_OF ""
!insertmacro END_SAVERS_OF "un."

; The user's language for the user interface chooses the installer's; English
; for any other.
!macro CHOOSE_LANGUAGE
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  IntOp $0 $0 & 0x3FF  ; the primary language; Case compares decimal texts
  ${Select} $0
    ${Case} 7
      StrCpy $LANGUAGE ${LANG_GERMAN}
    ${Case} 12
      StrCpy $LANGUAGE ${LANG_FRENCH}
    ${Case} 10
      StrCpy $LANGUAGE ${LANG_SPANISH}
    ${Case} 25
      StrCpy $LANGUAGE ${LANG_RUSSIAN}
    ${CaseElse}
      StrCpy $LANGUAGE ${LANG_ENGLISH}
  ${EndSelect}
!macroend

; Switches the install to the chosen scope: $AllUsers, the shell and
; registry context and the folder.
Function UseScope
  ${If} $AllUsers == 1
    SetShellVarContext all
    SetRegView 64
    StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
  ${Else}
    SetShellVarContext current
    StrCpy $INSTDIR $UserDir
  ${EndIf}
FunctionEnd

; Stops (silent: exit code 3) when the install for all users lacks
; administrator rights; interactive, returns 0 so that the page stays.
Function HasAdminRights
  UserInfo::GetAccountType
  Pop $1
  ${If} $1 == "Admin"
    Push 1
  ${Else}
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(TEXT_NEEDS_ADMIN)" /SD IDOK
    ${If} ${Silent}
      SetErrorLevel ${EXIT_NOT_ADMIN}
      Quit
    ${EndIf}
    Push 0
  ${EndIf}
FunctionEnd

; Over an install for all users, one for the user alone would make a second
; entry and a second Tarrowind in the list: the installer offers to leave
; that install as it is (silent: it does, exit code 4). Returns 0 when the
; page should stay.
Function JustMeBesideAllUsers
  ${If} $AllUsersVersion == ""
    Push 1
    Return
  ${EndIf}
  MessageBox MB_YESNO|MB_ICONINFORMATION "$(TEXT_ALL_USERS_INSTALLED)" /SD IDYES IDNO stay
  SetErrorLevel ${EXIT_ALL_USERS_INSTALLED}
  Quit
  stay:
  Push 0
FunctionEnd

Function .onInit
  !insertmacro CHOOSE_LANGUAGE
  StrCpy $UserDir $INSTDIR
  SetRegView 64
  ReadRegStr $AllUsersVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  SetRegView default
  StrCpy $AllUsers 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ALLUSERS" $1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${EndIf}
  ${If} ${Silent}
    ${If} $AllUsers == 1
      Call HasAdminRights
      Pop $1
    ${Else}
      Call JustMeBesideAllUsers
      Pop $1
    ${EndIf}
    Call UseScope
  ${EndIf}
FunctionEnd

; The scope page: "Just for me" first and chosen unless /ALLUSERS was given;
; "For all users of this computer" with the shield of administrator rights.
Function ScopePage
  !insertmacro MUI_HEADER_TEXT "$(TEXT_SCOPE_TITLE)" "$(TEXT_SCOPE_SUBTITLE)"
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateRadioButton} 0 0 100% 12u "$(TEXT_SCOPE_JUST_ME)"
  Pop $ScopeJustMe
  ${NSD_AddStyle} $ScopeJustMe ${WS_GROUP}
  ${NSD_CreateLabel} 12u 14u -12u 20u "$(TEXT_SCOPE_JUST_ME_NOTE)"
  Pop $0
  ${NSD_CreateRadioButton} 0 44u 100% 12u "$(TEXT_SCOPE_ALL)"
  Pop $ScopeAll
  ${NSD_CreateIcon} 12u 59u 10u 10u ""
  Pop $ShieldIcon
  System::Call 'user32::LoadImageW(p 0, p ${OIC_SHIELD}, i 1, i 16, i 16, i 0x8000) p .r1'
  SendMessage $ShieldIcon ${STM_SETICON} $1 0
  ${NSD_CreateLabel} 26u 58u -26u 30u "$(TEXT_SCOPE_ALL_NOTE)"
  Pop $0
  ${If} $AllUsersVersion != ""
    ${NSD_CreateLabel} 0 100u 100% 24u "$(TEXT_SCOPE_ALL_USERS_THERE)"
    Pop $0
  ${EndIf}
  ${If} $AllUsers == 1
    ${NSD_Check} $ScopeAll
  ${Else}
    ${NSD_Check} $ScopeJustMe
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ScopePageLeave
  ${NSD_GetState} $ScopeAll $0
  ${If} $0 == ${BST_CHECKED}
    Call HasAdminRights
    Pop $1
    ${If} $1 == 0
      Abort
    ${EndIf}
    StrCpy $AllUsers 1
  ${Else}
    Call JustMeBesideAllUsers
    Pop $1
    ${If} $1 == 0
      Abort
    ${EndIf}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseScope
FunctionEnd

; For all users Tarrowind.scr goes to the system folder and the uninstaller
; to Program Files: there is no folder to choose.
Function DirectoryPagePre
  ${If} $AllUsers == 1
    Abort
  ${EndIf}
FunctionEnd

Function OpenScreenSaverSettings
  ExecShell "" "$SYSDIR\control.exe" "desk.cpl,,@screensaver"
FunctionEnd

Section "un.Tarrowind" UnSecSaver
  SectionIn RO
  ; Running copies are ended; a file that stays in use stops everything here.
  Push $ScrDir\${SCR_NAME}
  Call un.EndSaversOf
  Push $ScrDir\${SCR_NAME}
  Call un.CheckReplaceable
  GetFullPathName /SHORT $ScrShort "$ScrDir\${SCR_NAME}"
  ClearErrors
  Delete "$ScrDir\${SCR_NAME}"
  ${If} ${Errors}
    Push "$ScrDir\${SCR_NAME}"
    Call un.FailInUse
  ${EndIf}
  Call un.RestoreReplacedSaver
  ${If} $EXEDIR == $INSTDIR
    ; Run in its folder (_?=), as the quiet uninstall does: this program's
    ; own file cannot go while it runs. A copy in the temporary folder
    ; removes it and the folder once this process has ended.
    System::Call 'kernel32::GetCurrentProcessId() i .r1'
    StrCpy $0 "$TEMP\Tarrowind-uninstall-$1.exe"
    CopyFiles /SILENT "$EXEPATH" "$0"
    Exec '"$0" /CLEANUP=$1 _?=$INSTDIR'
  ${Else}
    Delete "$INSTDIR\Uninstall.exe"
  ${EndIf}
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; While SCRNSAVE.EXE still names our file, in whichever form it was written,
; the screen saver a first install replaced comes back, with its time-out
; and whether one was on; none when there was none. A screen saver chosen
; since then stays.
Function un.RestoreReplacedSaver
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  Push "$ScrDir\${SCR_NAME}"
  Push $0
  Call un.NamesFile
  Pop $3
  ${If} $3 == 1
    ClearErrors
    ReadRegStr $1 HKCU "${SETTINGS_KEY}" "${REPLACED_SAVER}"
    ${If} $1 == ""
      DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${Else}
      WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$1"
    ${EndIf}
    ClearErrors
    ReadRegStr $1 HKCU "${SETTINGS_KEY}" "${REPLACED_ACTIVE}"
    ${IfNot} ${Errors}
      WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "$1"
      System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i $1, p 0, i ${SPIF_UPDATE_AND_SEND})'
    ${EndIf}
    ClearErrors
    ReadRegStr $1 HKCU "${SETTINGS_KEY}" "${REPLACED_TIMEOUT}"
    ${IfNot} ${Errors}
      WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveTimeOut" "$1"
      System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVETIMEOUT}, i $1, p 0, i ${SPIF_UPDATE_AND_SEND})'
    ${EndIf}
  ${EndIf}
  DeleteRegValue HKCU "${SETTINGS_KEY}" "${REPLACED_SAVER}"
  DeleteRegValue HKCU "${SETTINGS_KEY}" "${REPLACED_ACTIVE}"
  DeleteRegValue HKCU "${SETTINGS_KEY}" "${REPLACED_TIMEOUT}"
  DeleteRegKey /ifempty HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\${COMPANY}"
FunctionEnd

Section /o "un.$(TEXT_UN_SEC_SETTINGS)" UnSecSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\${COMPANY}"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSaver} $(TEXT_DESC_UN_SAVER)
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} $(TEXT_DESC_UN_SETTINGS)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  !insertmacro CHOOSE_LANGUAGE
  ${GetParameters} $0
  ; The copy that removes Uninstall.exe and the folder after a quiet
  ; uninstall: it waits for that uninstaller to end (30 s at most).
  ClearErrors
  ${GetOptions} $0 "/CLEANUP=" $1
  ${IfNot} ${Errors}
    ; SYNCHRONIZE
    System::Call 'kernel32::OpenProcess(i 0x100000, i 0, i $1) p .r2'
    ${If} $2 P<> 0
      System::Call 'kernel32::WaitForSingleObject(p r2, i 30000)'
      System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    Delete /REBOOTOK "$EXEPATH"
    SetErrorLevel 0
    Quit
  ${EndIf}

  ; Installed for all users when everyone's entry names this folder.
  StrCpy $AllUsers 0
  StrCpy $ScrDir $INSTDIR
  SetRegView 64
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 == $INSTDIR
    StrCpy $AllUsers 1
    SetShellVarContext all
    ReadRegStr $ScrDir HKLM "${UNINSTALL_KEY}" "ScreenSaverFile"
    ${GetParent} $ScrDir $ScrDir
    ${If} $ScrDir == ""
      StrCpy $ScrDir $SYSDIR
    ${EndIf}
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd
