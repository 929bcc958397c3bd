#pragma once
// The version resource an executable carries (read back by bvVersaoArquivo.h); free of Qt, so that any
// program of the installation can place one.

// Places the version resource in the executable that compiles this line (once per program).
#define BV_RECURSO_VERSAO(Empresa, Descricao, VersaoArquivo, NomeInterno, Produto)                           \
  extern "C" __attribute__((used, section(".bv_versao"))) const char bv_recurso_versao[] =                   \
      "CompanyName=" Empresa "\nFileDescription=" Descricao "\nFileVersion=" VersaoArquivo                   \
      "\nInternalName=" NomeInterno "\nProductName=" Produto "\n"
