-- A cancellation or voiding justification may be as long as SEFAZ takes it (255 characters).
alter table venda alter column justificativacancelamento type varchar(255);
