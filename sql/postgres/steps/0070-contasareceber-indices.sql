-- The receivables looked up by amount and by document number.
create index if not exists idx_contasareceber_valor on contasareceber (valor);
create index if not exists idx_contasareceber_documento on contasareceber (documento);
