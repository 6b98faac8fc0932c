#pragma once
// The archive library, loaded the first time an archive is written or read
// rather than at every start: most sessions make no archive, and linking it
// brings its compression and cryptography libraries into every start.
// The types and constants still come from its header; only the functions
// are reached through this table.
#include <QString>

#include <zip.h>

struct TZip {
    decltype(&::zip_open) open;
    decltype(&::zip_close) close;
    decltype(&::zip_discard) discard;
    decltype(&::zip_strerror) strerror;
    decltype(&::zip_error_init_with_code) error_init_with_code;
    decltype(&::zip_error_strerror) error_strerror;
    decltype(&::zip_error_fini) error_fini;
    decltype(&::zip_dir_add) dir_add;
    decltype(&::zip_file_add) file_add;
    decltype(&::zip_source_file) source_file;
    decltype(&::zip_source_free) source_free;
    decltype(&::zip_set_file_compression) set_file_compression;
    decltype(&::zip_file_set_external_attributes) file_set_external_attributes;
    decltype(&::zip_file_get_external_attributes) file_get_external_attributes;
    decltype(&::zip_register_progress_callback_with_state) register_progress_callback_with_state;
    decltype(&::zip_register_cancel_callback_with_state) register_cancel_callback_with_state;
    decltype(&::zip_get_num_entries) get_num_entries;
    decltype(&::zip_get_name) get_name;
    decltype(&::zip_stat_init) stat_init;
    decltype(&::zip_stat_index) stat_index;
    decltype(&::zip_fopen_index) fopen_index;
    decltype(&::zip_fread) fread;
    decltype(&::zip_fclose) fclose;
    decltype(&::zip_file_strerror) file_strerror;
};

// The library's functions, loaded once; null when the library or one of its
// functions cannot be found (ErreurZipIntrouvable tells why, as a sentence
// without its full stop).
const TZip* Zip();
QString ErreurZipIntrouvable();
