// Every resource and command identifier of the program, in bands by prefix.
#pragma once

// Icon
#define IDI_APP 1

// Dialogs
#define IDD_SPLASH 1001
#define IDD_ABOUT 1002
#define IDD_LOGVIEW 1003
#define IDD_PREFERENCES 1005
#define IDD_COUNTING 1006

// Menu and accelerator table
#define IDR_MAINMENU 2001
#define IDR_ACCEL 3001

// Menu commands
#define IDM_EXIT 2002
#define IDM_FONT 2003
#define IDM_TEXTCOLOR 2004
#define IDM_BKCOLOR 2005
#define IDM_VIEWLOG 2006
#define IDM_HELP 2007
#define IDM_ABOUT 2008
#define IDM_PREFERENCES 2009
#define IDM_COUNTING 2010

// Counting commands: the main window's buttons and their keys, and the ids of the hot
// keys that count and cancel while another program is in front
#define IDC_COUNT 3002
#define IDC_CANCEL 3003
#define IDC_RESET 3004

// Dialog controls
// <windows.h> has a cursor of this name that the program never uses; include this
// header after it.
#undef IDC_ICON
#define IDC_ICON 1004
#define IDC_WEBPAGE 4001
#define IDC_SHOWSTARTUP 4001
#define IDC_ENABLELOG 4002
#define IDC_BUTTONSLEFT 4003
#define IDC_BUTTONSTOP 4004
#define IDC_COUNTERTOP 4005
#define IDC_COUNTSOUND 4006
#define IDC_COUNTWAV 4007
#define IDC_COUNTWAVBROWSE 4008
#define IDC_CANCELSOUND 4009
#define IDC_CANCELWAVLABEL 4010
#define IDC_CANCELWAV 4011
#define IDC_CANCELWAVBROWSE 4012
#define IDC_RESETSOUND 4013
#define IDC_RESETWAVLABEL 4014
#define IDC_RESETWAV 4015
#define IDC_RESETWAVBROWSE 4016
#define IDC_LOGLIST 4002
#define IDC_BROWSELOGFOLDER 4003
#define IDC_DELETELOG 4004
#define IDC_ASKBEFORERESET 4020
#define IDC_CONTINUECOUNT 4021
#define IDC_ALERTAT 4022
#define IDC_ALERTCOLOR 4023
#define IDC_HOTKEYS 4024
#define IDC_COUNTHOTKEY 4025
#define IDC_CANCELHOTKEY 4026

// Built-in sounds (resource type "WAVE")
#define IDW_COUNT 8001
#define IDW_CANCEL 8002
#define IDW_RESET 8003
