/*
 * Rethrows the stored exception to tell exhausted memory from other errors; a null pointer or an
 * unknown type keeps the general wording.
 */
#include "StoppedByError.h"

#include <new>

CString StoppedByErrorDetail(const std::exception_ptr& error) {
  CString why = "Ein unerwarteter Fehler im Programm hat den Befehl abgebrochen";
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    why = "Es war nicht genug Arbeitsspeicher frei; der Befehl wurde abgebrochen";
  } catch (...) {
  }
  return why + ". Was jetzt gilt, zeigt Pelmora.exe /status";
}
