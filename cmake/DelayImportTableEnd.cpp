// The empty entry that ends the table of delay-import descriptors. dlltool's
// delay-import libraries put each DLL's descriptor into section .text$2; the
// linker sorts .text$3 right behind them (cmake/DelayImport.cmake).
// Aligned to 4 bytes like the 32-bit descriptors: left to itself the compiler
// aligns a 32-byte object to 32, which can leave a gap behind the last one.
extern "C" {
__attribute__((section(".text$3"), used, aligned(4))) extern const unsigned int delay_import_table_end[8] = {};
}
