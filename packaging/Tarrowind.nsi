; The Tarrowind installer: installs the screen saver for the current user, with
; no administrator rights, and makes it the current screen saver; or, asked to
; (silent: /ALLUSERS) and with administrator rights, for all users, into the
; system folder, where the Screen Saver settings list it for everyone.
;
; A Tarrowind of this user that is running (as the screen saver, its preview
; or its settings) is ended before its file is replaced or removed; a file
; that stays in use stops the installer or uninstaller with a message (silent:
; exit code 2) before anything is changed. Installing into another folder
; moves the earlier install there: one install, one uninstall entry.
;
; makensis -DVERSION=1.2.3 -DSCR=path/Tarrowind.scr -DICON=path/Tarrowind.ico \
;          -DWIZARD_BITMAP=path/installer-side.bmp \
;          -DOUTFILE=path/Tarrowind-1.2.3-setup.exe packaging/Tarrowind.nsi
;
; Silent install: /S (for all users: /S /ALLUSERS). The uninstaller keeps the user's settings
; (HKCU\Software\Varnek\Tarrowind) unless "Remove my settings" is ticked, or
; /REMOVESETTINGS is given.

!ifndef VERSION | SCR | ICON | WIZARD_BITMAP | OUTFILE
  !error "define VERSION, SCR, ICON, WIZARD_BITMAP and OUTFILE"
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

!define PRODUCT "Tarrowind"
!define COMPANY "Varnek"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarrowind"
!define SETTINGS_KEY "Software\Varnek\Tarrowind"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATE_AND_SEND 3
!define SCR_NAME "Tarrowind.scr"
; Exit codes of a silent run that changed nothing.
!define EXIT_IN_USE 2
!define EXIT_NOT_ADMIN 3

Var AllUsers       ; 1: installed (or to be installed) for all users
Var ScrDir         ; the folder of Tarrowind.scr: $INSTDIR, or the system folder for all users
Var EarlierScr     ; the Tarrowind.scr of an earlier install in another place, if any
Var EarlierDir     ; that install's folder
Var ScrShort       ; the short form of the installed Tarrowind.scr, taken while it exists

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
!define MUI_WELCOMEPAGE_TEXT "This installs the Tarrowind chess screen saver ${VERSION} for you alone; no administrator rights are needed.$\r$\n$\r$\nClick Next to continue."
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Open the Screen Saver settings"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!define MUI_FINISHPAGE_TEXT "Tarrowind is now your screen saver.$\r$\n$\r$\nIts own settings are under Settings... in the Screen Saver settings."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!define MUI_COMPONENTSPAGE_TEXT_TOP "Your Tarrowind settings stay unless you tick them here."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Section "Tarrowind" SecSaver
  SectionIn RO
  ${If} $AllUsers == 1
    StrCpy $ScrDir $SYSDIR
  ${Else}
    StrCpy $ScrDir $INSTDIR
  ${EndIf}
  ; An earlier install elsewhere is moved here.
  ReadRegStr $EarlierDir SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $EarlierScr SHCTX "${UNINSTALL_KEY}" "ScreenSaverFile"
  ${If} $EarlierScr == ""
  ${AndIf} $EarlierDir != ""
    StrCpy $EarlierScr "$EarlierDir\${SCR_NAME}"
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

  ; The current screen saver: Windows keeps its path in the short form.
  GetFullPathName /SHORT $0 "$ScrDir\${SCR_NAME}"
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$0"
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
  ; Tells the running session too, not only the registry.
  System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_UPDATE_AND_SEND})'

  ; The entry in the list of installed apps: the user's, or everyone's.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$ScrDir\${SCR_NAME},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "ScreenSaverFile" "$ScrDir\${SCR_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "AllUsers" $AllUsers
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $1
SectionEnd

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
              DetailPrint "Ending the running $5 (process $3)"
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
  MessageBox MB_OK|MB_ICONSTOP "$R9 is in use and cannot be replaced or removed.$\r$\n$\r$\nClose the Screen Saver settings and any running Tarrowind, then try again. Nothing has been changed." /SD IDOK
  SetErrorLevel ${EXIT_IN_USE}
  Quit
FunctionEnd
!macroend
!insertmacro END_SAVERS_OF ""
!insertmacro END_SAVERS_OF "un."

; /ALLUSERS, or Yes to the question: for all users, which needs
; administrator rights.
Function .onInit
  StrCpy $AllUsers 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ALLUSERS" $1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 1
  ${ElseIfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION "Install Tarrowind for all users of this computer?$\r$\n$\r$\nThis needs administrator rights. Choose No to install it for you alone." /SD IDNO IDNO done
    StrCpy $AllUsers 1
    done:
  ${EndIf}
  ${If} $AllUsers == 1
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_OK|MB_ICONSTOP "Installing for all users needs administrator rights. Run the installer as administrator, or install for yourself alone." /SD IDOK
      SetErrorLevel ${EXIT_NOT_ADMIN}
      Quit
    ${EndIf}
    SetShellVarContext all
    SetRegView 64
    StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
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
  Call un.ClearScreenSaverIfOurs
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

; SCRNSAVE.EXE is cleared only while it still names our file, in whichever
; form it was written; a screen saver chosen since then stays.
Function un.ClearScreenSaverIfOurs
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 == ""
    Return
  ${EndIf}
  StrCpy $3 0
  ${If} $0 == "$ScrDir\${SCR_NAME}"
    StrCpy $3 1
  ${Else}
    ${If} $ScrShort != ""
    ${AndIf} $ScrShort == $0
      StrCpy $3 1
    ${EndIf}
  ${EndIf}
  ${If} $3 == 1
    DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${EndIf}
FunctionEnd

Section /o "un.Remove my settings" UnSecSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "Software\${COMPANY}"
SectionEnd

LangString DESC_UnSecSaver ${LANG_ENGLISH} "The screen saver and this uninstaller."
LangString DESC_UnSecSettings ${LANG_ENGLISH} "Your Tarrowind settings (style, camera, speeds...)."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSaver} $(DESC_UnSecSaver)
  !insertmacro MUI_DESCRIPTION_TEXT ${UnSecSettings} $(DESC_UnSecSettings)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ; Installed for all users when everyone's entry names this folder.
  StrCpy $AllUsers 0
  StrCpy $ScrDir $INSTDIR
  SetRegView 64
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $AllUsers 1
    SetShellVarContext all
    ReadRegStr $ScrDir HKLM "${UNINSTALL_KEY}" "ScreenSaverFile"
    ${GetParent} $ScrDir $ScrDir
    ${If} $ScrDir == ""
      StrCpy $ScrDir $SYSDIR
    ${EndIf}
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${UnSecSettings}
  ${EndIf}
FunctionEnd
