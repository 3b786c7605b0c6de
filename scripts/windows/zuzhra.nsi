; The installer of the console for Windows. scripts/windows.sh builds it with
;   makensis -INPUTCHARSET UTF8 -DVERSION=... -DSTAGE=... -DOUTFILE=... zuzhra.nsi
; from the folder that the portable zip is made of.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define NAME "ZUZhra"
!define ENTRY "ZUZhra – Velká hra"
!define PUBLISHER "Autoři programu ZUZhra"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZUZhra"
; The console's rule in Windows' firewall, under the name its list shows.
!define FIREWALL_RULE "${ENTRY}"

Name "${ENTRY}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "ZUZhra ${VERSION} – konzole správce Velké hry"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${NAME}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Instalace programu ${ENTRY}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "© 2026 autoři programu ZUZhra"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!define MUI_ICON "${STAGE}/../zuzhra.ico"
!define MUI_UNICON "${STAGE}/../zuzhra.ico"
; The installer runs as an administrator, who may not be the user at the
; desk (a standard user types an administrator's password). The game is
; started through Explorer, which hands it to the shell of the user who is
; logged in, so that his game folder is made in his own Documents.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Spustit ${ENTRY}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsTheUser
!define MUI_UNCONFIRMPAGE_TEXT_TOP "Program ${ENTRY} bude odebrán z počítače. Složky her (Dokumenty\ZUZhra-hra a další) zůstanou, jak jsou, i s uloženými hrami."
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

Function StartAsTheUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\zuzhra-start.exe"'
FunctionEnd

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  ; The program and everything it needs; the samples go only where the
  ; Start-menu entry takes them from.
  File /r /x ipcka.txt /x vynosy.txt "${STAGE}/*.*"
  File "${STAGE}/../zuzhra-start.exe"
  ; The samples from which the Start-menu entry makes the game folder in the
  ; user's Documents the first time.
  SetOutPath "$INSTDIR\examples"
  File "${STAGE}/ipcka.txt"
  File "${STAGE}/vynosy.txt"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The console listens for its stations and for the board's browsers on the
  ; game's network, and a standard user cannot let a program through Windows'
  ; firewall: the installer, run as an administrator, lets ZUZhra.exe in on
  ; private and domain networks, never on a public one. A rule of an earlier
  ; install goes first, so that there is one. A firewall that refuses (another
  ; firewall's, a policy's) leaves the program installed; said in the details.
  nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall delete rule name="${FIREWALL_RULE}" program="$INSTDIR\ZUZhra.exe"'
  Pop $0
  nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall add rule name="${FIREWALL_RULE}" dir=in action=allow program="$INSTDIR\ZUZhra.exe" protocol=TCP profile=private,domain enable=yes'
  Pop $0
  StrCmp $0 0 +2
    DetailPrint "Pravidlo brány firewall pro ZUZhra.exe se nepodařilo přidat ($0). Aby se ke konzoli připojily stanice a prohlížeče, musí ji správce počítače povolit v soukromých sítích."

  CreateDirectory "$SMPROGRAMS\${NAME}"
  CreateShortcut "$SMPROGRAMS\${NAME}\${ENTRY}.lnk" "$INSTDIR\zuzhra-start.exe" "" "$INSTDIR\ZUZhra.exe" 0
  CreateShortcut "$SMPROGRAMS\${NAME}\Návod pro správce hry.lnk" "$INSTDIR\navod.html"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${ENTRY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ZUZhra.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; The size that Settings → Apps shows, in kilobytes.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; The game folders in the users' Documents are their games: they stay.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NAME}\${ENTRY}.lnk"
  Delete "$SMPROGRAMS\${NAME}\Návod pro správce hry.lnk"
  RMDir "$SMPROGRAMS\${NAME}"
  ; The firewall's rule goes with the program; one that is not there is no fault.
  nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall delete rule name="${FIREWALL_RULE}" program="$INSTDIR\ZUZhra.exe"'
  Pop $0
  ; Only what the installer put there: a game folder that someone made in
  ; the program's folder is left as it is.
  !include "${STAGE}/../uninstall-files.nsh"
  Delete "$INSTDIR\zuzhra-start.exe"
  Delete "$INSTDIR\examples\ipcka.txt"
  Delete "$INSTDIR\examples\vynosy.txt"
  RMDir "$INSTDIR\examples"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DetailPrint "Složky her v Dokumentech zůstávají, jak jsou."
SectionEnd
