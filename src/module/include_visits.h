#include "visits/visits.h"
