// The empty entry that ends the table of delay-import descriptors. dlltool's
// delay-import libraries put each DLL's descriptor into section .text$2; the
// linker sorts .text$3 right behind them (cmake/DelayImport.cmake).
extern "C" {
__attribute__((section(".text$3"), used)) extern const unsigned char delay_import_table_end[32] = {};
}
