/* The path of a file and the listing and information codes of the file natives. */
package zub.io;

public class FileBase {
    /** The path; the file natives read it as the first field. */
    public String name;

    public static final int LIST_DESCENDING = 1;
    public static final int LIST_DIRECTORIES_LAST = 2;
    public static final int LIST_DIRECTORIES_ONLY = 4;
    public static final int LIST_FILES_ONLY = 8;
    public static final int LIST_BY_DATE = 16;
    public static final int LIST_BY_TYPE = 32;
    public static final int LIST_DONT_SORT = 64;
    public static final int LIST_IGNORE_DIRECTORY_STATUS = 128;
    public static final int LIST_ALWAYS_INCLUDE_DIRECTORIES = 256;
    public static final int LIST_CHECK_FOR_ANY_MATCHING_CHILDREN = 512;
    public static final int LIST_BY_SIZE = 1024;

    public static final int INFO_PROGRAM_DIRECTORY = 4;
    public static final int INFO_TEMPORARY_DIRECTORY = 5;
    public static final int INFO_FILE_TIMES = 16;
}
