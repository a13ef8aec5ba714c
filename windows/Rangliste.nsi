; The display's installer for Windows: for the user who runs it, without administrator rights, into
; %LOCALAPPDATA%\Programs\Rangliste, with a Start-menu entry, an entry under "Apps" to remove it, and
; on request a shortcut in the user's Startup folder. Both shortcuts start the display in the event
; folder, from which it reads everything. scripts/windows makes it with makensis from the folder that
; the zip holds; the defines come from there:
;   VERSION (0.1), VERSION4 (0.1.0.0), PAKET (that folder), SYMBOL (the icon file),
;   DATEIEN (File lines), DATEIEN_WEG (Delete and RMDir lines), AUSGABE (the installer).
;
; Command line, besides NSIS's own /S (silent) and /D=folder (last, unquoted):
;   /ANLASS=folder    the event folder (silent: required); with blanks /ANLASS="D:\Mein Anlass" or
;                     "/ANLASS=D:\Mein Anlass"
;   /AUTOSTART=ja|nein   start with Windows (ja unless an earlier installation said nein)
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include nsDialogs.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include StrFunc.nsh
${StrRep}

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Rangliste"
!define EIGENER_KEY "Software\Rangliste"

Name "Rangliste"
OutFile "${AUSGABE}"
InstallDir "$LOCALAPPDATA\Programs\Rangliste"
InstallDirRegKey HKCU "${EIGENER_KEY}" "Programmordner"
BrandingText "Rangliste ${VERSION}"
VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1031 "ProductName" "Rangliste"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation der Rangliste"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "CompanyName" ""
VIAddVersionKey /LANG=1031 "LegalCopyright" ""

Var Anlass
Var Autostart
Var AnlassFeld
Var AutostartFeld

!define MUI_ICON "${SYMBOL}"
!define MUI_UNICON "${SYMBOL}"
!define MUI_ABORTWARNING
Page custom AnlassSeite AnlassSeiteFertig
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Rangliste jetzt starten"
!define MUI_FINISHPAGE_RUN_FUNCTION StarteAnzeige
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  ; What an earlier installation chose, then what the command line says.
  ReadRegStr $Anlass HKCU "${EIGENER_KEY}" "Anlassordner"
  ReadRegStr $Autostart HKCU "${EIGENER_KEY}" "Autostart"
  ${If} $Autostart != "nein"
    StrCpy $Autostart "ja"
  ${EndIf}
  ${GetParameters} $0
  ; PowerShell and CreateProcess quote an argument with blanks as a whole: "/ANLASS=D:\Mein Anlass".
  ${StrRep} $0 $0 '"/ANLASS=' '/ANLASS="'
  ClearErrors
  ${GetOptions} $0 "/ANLASS=" $1
  ${IfNot} ${Errors}
    StrCpy $Anlass $1
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/AUTOSTART=" $1
  ${IfNot} ${Errors}
    ${If} $1 == "ja"
    ${OrIf} $1 == "nein"
      StrCpy $Autostart $1
    ${Else}
      MessageBox MB_ICONSTOP "/AUTOSTART= nimmt ja oder nein, nicht $\"$1$\"." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
  ${If} ${Silent}
  ${AndIf} $Anlass == ""
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

Function AnlassSeite
  !insertmacro MUI_HEADER_TEXT "Ordner des Anlasses" \
    "Die Anzeige liest alles aus dem Ordner des Anlasses, in dem FCONFIG.DAT liegt."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u \
    "Ordner des Anlasses (dort liegen FCONFIG.DAT und die Sponsorbilder, und dort gehört Rangliste.ini hin):"
  Pop $0
  ${NSD_CreateDirRequest} 0 28u 78% 13u "$Anlass"
  Pop $AnlassFeld
  ${NSD_CreateBrowseButton} 80% 27u 20% 15u "Durchsuchen..."
  Pop $0
  ${NSD_OnClick} $0 WaehleAnlass
  ${NSD_CreateCheckbox} 0 56u 100% 12u "Mit Windows starten"
  Pop $AutostartFeld
  ${If} $Autostart == "ja"
    ${NSD_Check} $AutostartFeld
  ${EndIf}
  ${NSD_CreateLabel} 0 72u 100% 40u \
    "Die Anzeige startet dann bei jeder Anmeldung dieses Benutzers im gewählten Ordner. Startet der PC der Anzeige vor dem Büro-PC, hilft [Betrieb] Wiederanlauf in Rangliste.ini (siehe LIESMICH.txt)."
  Pop $0
  nsDialogs::Show
FunctionEnd

Function WaehleAnlass
  ${NSD_GetText} $AnlassFeld $0
  nsDialogs::SelectFolderDialog "Ordner des Anlasses" "$0"
  Pop $0
  ${If} $0 != error
    ${NSD_SetText} $AnlassFeld $0
  ${EndIf}
FunctionEnd

Function AnlassSeiteFertig
  ${NSD_GetText} $AnlassFeld $Anlass
  ${NSD_GetState} $AutostartFeld $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $Autostart "ja"
  ${Else}
    StrCpy $Autostart "nein"
  ${EndIf}
  ${If} $Anlass == ""
    MessageBox MB_ICONEXCLAMATION "Bitte den Ordner des Anlasses wählen."
    Abort
  ${EndIf}
  ${IfNot} ${FileExists} "$Anlass\FCONFIG.DAT"
    MessageBox MB_YESNO|MB_ICONQUESTION \
      "In $\"$Anlass$\" liegt keine FCONFIG.DAT. Diesen Ordner trotzdem verwenden?" IDYES +2
    Abort
  ${EndIf}
FunctionEnd

; A shortcut's working folder is the folder set last with SetOutPath.
Function StarteAnzeige
  SetOutPath "$Anlass"
  Exec '"$INSTDIR\Rangliste.exe"'
  SetOutPath "$INSTDIR"
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  !include "${DATEIEN}"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"

  SetOutPath "$Anlass"
  CreateShortCut "$SMPROGRAMS\Rangliste.lnk" "$INSTDIR\Rangliste.exe" "" "$INSTDIR\Rangliste.exe" 0 \
    SW_SHOWNORMAL "" "Laufende Rangliste des Anlasses in $Anlass"
  Delete "$SMSTARTUP\Rangliste.lnk"
  ${If} $Autostart == "ja"
    CreateShortCut "$SMSTARTUP\Rangliste.lnk" "$INSTDIR\Rangliste.exe" "" "$INSTDIR\Rangliste.exe" 0 \
      SW_SHOWNORMAL "" "Laufende Rangliste des Anlasses in $Anlass"
  ${EndIf}
  SetOutPath "$INSTDIR"

  WriteRegStr HKCU "${EIGENER_KEY}" "Programmordner" "$INSTDIR"
  WriteRegStr HKCU "${EIGENER_KEY}" "Anlassordner" "$Anlass"
  WriteRegStr HKCU "${EIGENER_KEY}" "Autostart" "$Autostart"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Rangliste"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Rangliste.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put in place, file by file: never a whole folder, whatever /D= named.
; The log in %LOCALAPPDATA%\Rangliste and everything in the event folder stay.
Section "Uninstall"
  Delete "$SMSTARTUP\Rangliste.lnk"
  Delete "$SMPROGRAMS\Rangliste.lnk"
  !include "${DATEIEN_WEG}"
  Delete "$INSTDIR\Deinstallieren.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${EIGENER_KEY}"
SectionEnd
