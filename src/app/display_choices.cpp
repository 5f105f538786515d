/*
 * Gives the shared display choices their storage, starting at the field table's defaults.
 */
#include "app/display_choices.h"

DisplayChoices currentDisplayChoices;
