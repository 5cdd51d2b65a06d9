// Every message the program shows, in the words the user reads: the texts and
// captions of its message boxes and the log viewer's entries. The help file's
// troubleshooting page quotes each of them, and a test holds the two together.
#pragma once

// Start-up
#define MESSAGE_ALREADY_RUNNING "An instance of this program is already running."
#define CAPTION_ALREADY_RUNNING "Attention"
#define MESSAGE_STARTUP_FAILED "Morvick startup failed!"

// Failed writes of the program log and the preferences file
#define CAPTION_WRITE_ERROR "An unexpected error has occurred!"
#define MESSAGE_LOG_NOT_WRITTEN "Cannot write to program log!"
#define MESSAGE_PREFERENCES_NOT_WRITTEN "Cannot write to user preferences file!"
// The end of a run whose lines still cannot be written (one line each, as the help's
// test reads them)
// clang-format off
#define MESSAGE_LOG_LINES_KEPT "Cannot write to program log! The lines not yet in it are kept in morvicklog-unwritten.txt in the data folder, and the next start adds them to the log."
#define MESSAGE_LOG_LINES_LOST "Cannot write to program log! The lines not yet in it could not be kept either and are lost."
// clang-format on
// The main window's title while lines wait, after "Morvick - "
#define TITLE_LOG_LINES_WAITING "%lu counts not yet in the log"
#define TITLE_LOG_LINE_WAITING "1 count not yet in the log"

// The Preferences dialog's limits: the text takes the limit, the caption names the field
#define MESSAGE_VALUE_CUT "Maximum exceeded! Value set to %d"
#define CAPTION_BUTTONS_LEFT_CUT "Buttons position from left"
#define CAPTION_BUTTONS_TOP_CUT "Buttons position from top"
#define CAPTION_COUNTER_TOP_CUT "Counter position from top"

// Help and the web page
#define MESSAGE_HELP_NOT_OPENED "Unable to open the program's help file"
#define CAPTION_HELP_NOT_OPENED "Error!"
#define MESSAGE_WEB_PAGE_NOT_OPENED "Are you online now?"
#define CAPTION_WEB_PAGE_NOT_OPENED "Unable to connect to website!"

// The log viewer; its failures add the system's reason below the text
#define CAPTION_LOG_VIEWER "View Program Log"
#define MESSAGE_LOG_FOLDER_NOT_OPENED "Unable to open the log folder."
#define MESSAGE_DELETE_LOG_QUESTION "Delete the program log? All of its entries will be lost."
#define CAPTION_DELETE_LOG_QUESTION "Delete log"
#define MESSAGE_LOG_NOT_DELETED "Unable to delete the program log."
#define MESSAGE_LOG_EMPTY "The program log is empty."
#define MESSAGE_LOG_NOT_READ "The program log cannot be read."
// clang-format off
#define MESSAGE_EARLIER_LINES_NOT_SHOWN "Only the newest 1,000,000 lines are shown here; %s earlier lines are not. The whole log opens in a text editor or in morvick-report."
#define MESSAGE_LOG_LIST_FULL "The list can take no more entries, so the rest of the log is not shown here. The whole log opens in a text editor or in morvick-report."
// clang-format on

// Counting: the question before a Reset, a hot key that cannot be had, and the title
// while the count is at or above its alert limit
#define MESSAGE_RESET_QUESTION "Reset the count to 0?"
#define CAPTION_RESET_QUESTION "Reset"
#define MESSAGE_HOT_KEY_TAKEN                                                                      \
    "Count while another program is in front stays off: another program already holds the key %s."
#define CAPTION_HOT_KEY_TAKEN "Counting"
#define TITLE_LIMIT_REACHED "limit %d reached"
