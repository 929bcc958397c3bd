-- The NFC-e row's texts at the sizes the record declares; a longer text an older program stored is cut.
alter table nfce
  alter column chnfe type varchar(44) using left(chnfe, 44),
  alter column nprot type varchar(20) using left(nprot, 20),
  alter column status type varchar(20) using left(status, 20),
  alter column xmotivo type varchar(255) using left(xmotivo, 255);
